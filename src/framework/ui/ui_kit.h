#pragma once

#include <string_view>
#include <vector>

#include "framework/ui/ui_panel.h"
#include "framework/ui/ui_root.h"

/// Opens, finds and closes panels. A panel's name is the path of its template in the resource cache. Where several
/// panels share a name, finding takes the first opened and closing the last.
namespace Tovrin::Framework::UIKit {

UIRoot& Root();

/// Null, with an error in the log, when the name has no template with a panel on top.
UIPanel* OpenPanel(std::string_view panelName, const PanelOptions& options = {});
/// Opens a panel of the built-in resources a frame later, without report, effect or sounds.
Routine OpenPanelAsync(std::string panelName, PanelOptions options = {});

/// With `pushStack` the panel closes without effect and the next `Back` opens it again.
void ClosePanel(std::string_view panelName, bool pushStack = false, bool isReport = true);
/// Does nothing for a closed panel, and reports nothing with `pushStack`.
void ClosePanel(UIPanel& panel, bool pushStack = false, bool isReport = true);

UIPanel* GetPanel(std::string_view panelName);
template <class T>
T* GetPanel(std::string_view panelName) {
    return dynamic_cast<T*>(GetPanel(panelName));
}
/// All open panels, in the order they were made.
std::vector<UIPanel*> OpenPanels();

void ShowPanel(std::string_view panelName);
void HidePanel(std::string_view panelName);

/// Closes the panel of that name without effect, then re-opens the top of the back stack.
void Back(std::string_view panelName);
/// The same, with the panel's closing effect.
void Back(UIPanel& currentPanel);
void ClearUIPanelStack();
/// Drops the top of the back stack without re-opening it.
void PopUIPanelStack();

void CloseAllPanel();
void HideAllPanel();

}  // namespace Tovrin::Framework::UIKit
