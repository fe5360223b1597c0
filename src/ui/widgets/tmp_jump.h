#pragma once

#include <functional>
#include <vector>

#include "app/namespaces.h"
#include "engine/engine.h"
#include "engine/text/text.h"

namespace Tovrin::Common {

/// A curve drawn through keys of (time, value), both from 0 to 1, straight between them.
struct KeyCurve {
    std::vector<Vec2> Keys;
    float Evaluate(float t) const;
};
/// A list of [time, value] pairs.
void Read(const engine::FieldValue& value, KeyCurve& into);

/// Makes the characters of a text jump one after another: each moves to an offset and changes colour. It moves the
/// characters' vertices, so a text of any length costs no more objects.
class TMPJump final : public Component {
public:
    static void Describe(Fields& fields);

    /// Every character starts within this time, however long the text is.
    static constexpr float kSpreadSeconds = 0.8f;
    /// The pause after the last character has landed, before the jump calls back or starts again.
    static constexpr float kRestSeconds = 1.0f;

    /// `endCb` runs once the jump is over, also for a text without characters. A loop starts again without it.
    void DoJump(std::function<void()> endCb = {});
    void Stop();

    Handle<engine::Text> _textTMP;
    bool isLoop = false;
    bool changeColor = false;
    Vec2 endPos{0.0f};
    float waitTime = 0.2f;
    float duration = 0.2f;
    float fadeInTime = 0.5f;
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool animationCurveEase = false;
    KeyCurve easeCurve;
    KeyCurve fadeCurve;
    Ease ease = Ease::OutElastic;
    Ease fadeEase = Ease::Linear;

private:
    struct Character {
        int Index = 0;
        Color Rest;
        Vec2 Offset{0.0f};
        Color Tint;
    };

    void OnCreate() override;
    void Apply(const Character& character);
    float Eased(float t, bool forColour) const;

    std::vector<Character> characters_;
    std::vector<Tween> tweens_;
    Tween end_;
};

}  // namespace Tovrin::Common
