/*
 * Builds panels from templates, tracks them in a table and keeps a stack of descriptions for
 * opening them again. OpenUI finds or creates the panel, then opens and shows it. CloseUI takes a
 * panel out of the table before closing it, so lookups made during the close no longer find it.
 * The stack holds PanelInfo values, not panels, so an entry outlives its panel.
 */
#include "framework/ui/ui_manager.h"

#include "engine/core/log.h"
#include "framework/ui/ui_root.h"

namespace Tovrin::Framework {

void UIPanelTable::Remove(UIPanel& panel) {
    // Also clears out entries whose panel no longer exists.
    std::erase_if(panels_, [&](const Handle<UIPanel>& entry) { return !entry || entry.Get() == &panel; });
}

std::vector<UIPanel*> UIPanelTable::All() const {
    std::vector<UIPanel*> open;
    for (const auto& panel : panels_) {
        if (panel && panel->State != PanelState::Closed) open.push_back(panel.Get());
    }
    return open;
}

std::vector<UIPanel*> UIPanelTable::Named(std::string_view name) const {
    std::vector<UIPanel*> panels = All();
    std::erase_if(panels, [&](const UIPanel* panel) { return panel->Info.GameObjName != name; });
    return panels;
}

UIPanel* UIPanelTable::First(std::string_view name) const {
    const auto panels = Named(name);
    return panels.empty() ? nullptr : panels.front();
}

UIPanel* UIPanelTable::Last(std::string_view name) const {
    const auto panels = Named(name);
    return panels.empty() ? nullptr : panels.back();
}

UIPanel* UIManager::OpenUI(const std::string& name, const PanelOptions& options, const Template* panelTemplate) {
    // A panel that is reused keeps the level, effect and sounds it was created with; only the new
    // data reaches it.
    UIPanel* panel = options.OpenType == PanelOpenType::Single ? Table.First(name) : nullptr;
    if (!panel) panel = CreateUI(name, options, panelTemplate);
    // A panel may close itself in any of its hooks.
    if (panel && panel->State != PanelState::Closed) panel->Open(options.Data);
    if (panel && panel->State != PanelState::Closed) panel->Show();
    return panel;
}

UIPanel* UIManager::CreateUI(const std::string& name, const PanelOptions& options, const Template* panelTemplate) {
    Node* node = panelTemplate ? panelTemplate->Instantiate(UIRoot::Instance().Container(options.Level)) : nullptr;
    UIPanel* panel = node ? node->Get<UIPanel>() : nullptr;
    if (!panel) {
        Log::Error("Cannot open \"{}\": {}", name, node ? "its top node has no panel" : "there is no such template");
        // Removes the instance already placed in the container, so a failed open leaves nothing
        // behind.
        if (node) node->Destroy();
        return nullptr;
    }
    node->Stretch();
    node->SetScale(1.0f);
    node->Name = name;
    panel->OpenAction = options.Action;
    panel->OpenAudio = options.OpenAudio;
    panel->CloseAudio = options.CloseAudio;
    panel->Info = {name, options.Level, options.Data};
    // Added before Init, because a panel that closes itself there through CloseUI has to be in the
    // table to be removed from it.
    Table.Add(*panel);
    panel->Init(options.Data);
    return panel;
}

void UIManager::CloseUI(UIPanel* panel, bool closeAction) {
    if (!panel) return;
    Table.Remove(*panel);
    panel->Close(true, closeAction);
}

void UIManager::Push(UIPanel* panel) {
    if (!panel) return;
    CloseUI(panel, false);
    Stack.push_back(panel->Info);
}

std::optional<PanelInfo> UIManager::Pop() {
    if (Stack.empty()) return std::nullopt;
    PanelInfo top = std::move(Stack.back());
    // The entry leaves the stack as it is handed out, so a panel reopened from it and pushed again
    // is not listed twice.
    Stack.pop_back();
    return top;
}

}  // namespace Tovrin::Framework
