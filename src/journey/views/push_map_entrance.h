#pragma once

#include "engine/engine.h"
#include "framework/architecture/capabilities.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Tovrin::Common {

/// The journey's button in the bottom menu. While the journey is locked a tap shows how many wins are missing;
/// once it is open a tap opens the map, and a mark tells when the path has grown.
class PushMapEntrance final : public Component, public ICanUseArchitecture {
public:
    static constexpr float kShowReportGuard = 0.5f;
    static constexpr const char* kBubbleClip = "ani_push_map_bubble";

    static void Describe(Fields& fields);

    void RefreshEntrance();
    void RefreshLabel();
    void OnClickEntrance();
    /// Leaves a journey game for a normal one, once the player confirms.
    void OnClickExit();

    Handle<Node> img_lock, img_new, img_tipBubble, btn_pushMap;
    Handle<Animator> ani_tipBubble;
    Handle<Text> text_unlockDes;
    bool blockShowReport = false;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void LeaveJourney();
    Routine ClearReportGuard();
};

}  // namespace Tovrin::Common
