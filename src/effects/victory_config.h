#pragma once

#include <optional>
#include <vector>

#include "app/namespaces.h"
#include "framework/architecture/roles.h"
#include "framework/utils/serializable_vector3.h"

namespace Tovrin::Common {

/// Configuration files carry these numbers.
enum class CardsCongratulationAnimType {
    PathAnim,
    SpiralAnim,
    GroupLoopAnim,
    GroupSwingAnim,
    RandomExplosionAnim,
    DropDownAnim,
    FourCircleAnim,
    RotateCrossAnim,
    RotateEightAnim,
    KaleidoscopeAnim,
    MeteorAnim,
    FountainAnim,
    VerticalZipperAnim,
    HelixAnim,
    ArrowHeart,
};

/// One victory animation: its kind and that kind's parameters, in seconds, degrees and world units.
struct CardsCongratulationAnimData {
    CardsCongratulationAnimType animType{};
    float scaleSize = 0.7f;
    float waitToGameVictoryTime = 5;
    /// Carried in the files; no figure reads it.
    std::optional<SerializableVector3> containerOffsetPosition;
    /// The points of a path, or one place for each card.
    std::vector<SerializableVector3> positions;
    std::vector<SerializableVector3> rotations;
    float axisRotationDuration = 2;
    float axisRotationAngle = 30;
    float axisRotationAnimDelay = 0;
    bool needPathAnimPlay = true;
    float pathAnimDelay = 0;
    float pathAnimDuration = 5;
    float spiralIntervalAngle = 15;
    float spiralCardMoveLength = 10;
    float moveCardToContainerDelay = 0;
    float moveCardsToContainersInterval = 0.02f;
    float moveCardToContainerDuration = 0.05f;
    JSON_FIELDS(animType, scaleSize, waitToGameVictoryTime, containerOffsetPosition, positions, rotations,
                axisRotationDuration, axisRotationAngle, axisRotationAnimDelay, needPathAnimPlay, pathAnimDelay,
                pathAnimDuration, spiralIntervalAngle, spiralCardMoveLength, moveCardToContainerDelay,
                moveCardsToContainersInterval, moveCardToContainerDuration)

    /// False when it lacks the positions or rotations that its kind reads.
    bool IsPlayable() const;
};

/// Hands out the victory animations in shuffled runs, so that each plays once before any repeats.
class CardsCongratulationAnimConfigUtility : public IUtility, public ICanGetUtility {
public:
    static constexpr int kConfigCount = 16;

    /// Moves the stored rotation on. A file that is missing or cannot be played is logged and gives a record without
    /// a figure, whose result comes at once.
    CardsCongratulationAnimData GetAnimData() const;

private:
    int TakeNextNumber() const;
};

}  // namespace Tovrin::Common
