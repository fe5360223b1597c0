/*
 * Passes panel calls on to the one UIManager, adding the reports, the template lookup and the use
 * of the back stack. OpenPanel takes its template from the loaded bundles, so the bundle has to be
 * there first, while OpenPanelAsync loads from the built-in resources. Closing with a push saves
 * what is needed to open the panel again, and Back closes a panel and opens the latest saved one.
 */
#include "framework/ui/ui_kit.h"

#include "engine/assets/resources.h"
#include "framework/hooks.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_manager.h"

namespace Tovrin::Framework::UIKit {
namespace {

UIManager& Manager() {
    return UIManager::Instance();
}

// Opens a new panel from the saved name, level and data, without a report; the other options take
// their defaults. An empty stack opens nothing.
void ReopenTopOfStack() {
    if (const auto top = Manager().Pop()) {
        OpenPanel(top->GameObjName, {.Level = top->Level, .Data = top->Data, .IsReport = false});
    }
}

}  // namespace

UIRoot& Root() {
    return UIRoot::Instance();
}

UIPanel* OpenPanel(std::string_view panelName, const PanelOptions& options) {
    const std::string name(panelName);
    if (options.IsReport) Hooks().ReportOpenPanel(name);
    return Manager().OpenUI(name, options, ResLoad::Instance().GetAssetCache<Template>(name).get());
}

// Name and options are taken by value, as the caller's own may be gone after the wait.
Routine OpenPanelAsync(std::string panelName, PanelOptions options) {
    if (!GetPanel(panelName)) co_await NextFrame();
    options.Action = PanelOpenAction::Normal;
    options.OpenAudio = options.CloseAudio = false;
    Manager().OpenUI(panelName, options, Resources().Load<Template>(panelName).get());
}

void ClosePanel(std::string_view panelName, bool pushStack, bool isReport) {
    if (isReport) Hooks().ReportClosePanel(std::string(panelName));
    // A name with no open panel gives null, which Push and CloseUI both ignore.
    pushStack ? Manager().Push(GetPanel(panelName)) : Manager().CloseUI(Manager().Table.Last(panelName), true);
}

void ClosePanel(UIPanel& panel, bool pushStack, bool isReport) {
    if (panel.State == PanelState::Closed) return;
    if (pushStack) return Manager().Push(&panel);
    if (isReport) Hooks().ReportClosePanel(panel.Info.GameObjName);
    Manager().CloseUI(&panel, true);
}

UIPanel* GetPanel(std::string_view panelName) {
    return Manager().Table.First(panelName);
}

std::vector<UIPanel*> OpenPanels() {
    return Manager().Table.All();
}

void ShowPanel(std::string_view panelName) {
    if (UIPanel* panel = GetPanel(panelName)) panel->Show();
}

void HidePanel(std::string_view panelName) {
    if (UIPanel* panel = GetPanel(panelName)) panel->Hide();
}

void Back(std::string_view panelName) {
    Manager().CloseUI(Manager().Table.Last(panelName), false);
    ReopenTopOfStack();
}

void Back(UIPanel& currentPanel) {
    Manager().CloseUI(Manager().Table.Last(currentPanel.Info.GameObjName), true);
    ReopenTopOfStack();
}

void ClearUIPanelStack() {
    Manager().Stack.clear();
}

void PopUIPanelStack() {
    Manager().Pop();
}

void CloseAllPanel() {
    // Walks a list of its own, so CloseUI can remove entries from the table meanwhile.
    for (UIPanel* panel : OpenPanels()) Manager().CloseUI(panel, true);
}

void HideAllPanel() {
    for (UIPanel* panel : OpenPanels()) panel->Hide();
}

}  // namespace Tovrin::Framework::UIKit
