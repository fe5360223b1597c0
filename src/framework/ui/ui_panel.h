#pragma once

#include <functional>

#include "engine/tween/tween.h"
#include "framework/architecture/roles.h"
#include "framework/ui/ui_types.h"

namespace Tovrin::Framework {

/// A component that is shown and hidden with its node.
class BaseBehaviour : public Component {
public:
    virtual void Show();
    virtual void Hide();

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnBeforeDestroy() {}
    void OnDestroy() override { OnBeforeDestroy(); }
};

/// Base of every panel; one sits on the top node of each panel template. UIKit opens and closes it.
class UIPanel : public BaseBehaviour, public ICanUseArchitecture {
public:
    void Init(const UIData& uiData);
    void Open(const UIData& uiData);
    void Show() override;
    void Hide() override;
    /// With `closeAction` the panel stays on screen until its closing effect ends. A second call does nothing.
    void Close(bool destroy, bool closeAction);

    void CloseSelf(bool isReport = true);
    /// Closes this panel without effect and re-opens the top of the back stack.
    void Back();
    /// Sets the one action that runs when the panel closes.
    void OnClosed(std::function<void()> onPanelClosed) { onClosed_ = std::move(onPanelClosed); }

    PanelInfo Info;
    PanelState State = PanelState::Opening;
    PanelOpenAction OpenAction = PanelOpenAction::Normal;
    bool OpenAudio = false;
    bool CloseAudio = false;

protected:
    /// Once, when the panel is made. A panel that closes itself here is never opened.
    virtual void OnInit(const UIData& /*uiData*/) {}
    /// On every opening, also of a panel that is open already.
    virtual void OnOpen(const UIData& /*uiData*/) {}
    virtual void OnClose() {}
    virtual void ClearUIComponents() {}
    void OnBeforeDestroy() override { ClearUIComponents(); }

    /// The data given to Init. A stacked panel comes back with it.
    UIData mUIData;

private:
    void DoOpenAction();
    void DoCloseAction(bool destroy);
    void DoCloseAniEnd(bool destroy);
    Node& ScaledNode();
    bool GrowsOpaque() const;
    void StopEffects();

    std::function<void()> onClosed_;
    Tween effectFade_;
    Tween effectScale_;
    bool opened_ = false;
};

/// Beside a panel, names the node that its scale effect grows and shrinks in place of the whole panel.
class PanelOpenScale final : public Component {
public:
    static void Describe(Fields& fields);

    Handle<Node> Container;
    /// The panel grows without fading in, so that it hides what it covers (another panel's texts) from its first frame.
    /// It still fades out as it closes.
    bool Opaque = false;
};

}  // namespace Tovrin::Framework
