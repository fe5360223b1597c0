#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/template.h"
#include "framework/architecture/singleton.h"
#include "framework/ui/ui_panel.h"

namespace Tovrin::Framework {

/// The open panels, in the order they were made. A panel whose node was destroyed behind the kit's back drops out.
class UIPanelTable {
public:
    void Add(UIPanel& panel) { panels_.emplace_back(&panel); }
    void Remove(UIPanel& panel);

    std::vector<UIPanel*> All() const;
    UIPanel* First(std::string_view name) const;
    UIPanel* Last(std::string_view name) const;

private:
    std::vector<UIPanel*> Named(std::string_view name) const;

    std::vector<Handle<UIPanel>> panels_;
};

/// Does UIKit's work on the table of open panels and on the back stack.
class UIManager final : public Singleton<UIManager> {
public:
    /// Re-opens the open panel of that name, or makes one from the template, which may be missing.
    UIPanel* OpenUI(const std::string& name, const PanelOptions& options, const Template* panelTemplate);
    void CloseUI(UIPanel* panel, bool closeAction);
    /// Closes the panel and keeps what is needed to open it again.
    void Push(UIPanel* panel);
    std::optional<PanelInfo> Pop();

    UIPanelTable Table;
    std::vector<PanelInfo> Stack;

private:
    UIPanel* CreateUI(const std::string& name, const PanelOptions& options, const Template* panelTemplate);
};

}  // namespace Tovrin::Framework
