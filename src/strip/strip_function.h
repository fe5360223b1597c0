#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "framework/architecture/roles.h"
#include "strip/strip_data.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace Tovrin::Common {

/// Holds the picture configuration for the whole run, and places the pictures, icons and token sprites that come
/// from the strip bundles. A request made before its bundle has loaded waits for it and is dropped when its requester
/// is gone by then.
class StripFunction : public ICanGetUtility, public ICanSendCommand, public ICanSendQuery {
public:
    using PlacedAction = std::function<void(Node&)>;

    static StripFunction& Instance();

    int limitLevel = -1;  ///< The largest `needLevel` of any configuration seen in this run.

    /// With `newConfig`, a player who had unlocked every picture gets the "new" label.
    void RefreshConfigData(bool newConfig);
    const OrderedMap<std::string, StripConfigData>& Pictures() const { return stripConfig_.data; }
    /// Null for an unknown id.
    const StripConfigData* GetStripConfigData(const std::string& stripId) const;
    std::vector<std::string> GetAllStripId() const;

    static std::string TokenSpritePath(int stripClothType);
    static std::string HiddenItemSpritePath(int icon);
    /// Puts a token's picture on the node's sprite renderer or image.
    static void SetClothSprite(int stripClothType, Node& target);

    /// Makes the picture's template under `father`, at once when its bundle is loaded, else once it has loaded and
    /// only while `callObj` lives. A newer request of the same requester for the same bundle replaces the older.
    void SetStripBgPrefabAsync(const std::string& stripId, Node& father, PlacedAction completeAction,
                               const Handle<Node>& callObj);
    /// The list icon of a picture whose icon comes with the game.
    void SetStripIcon(const std::string& stripId, Image& image);

    /// Lets the image's brightness, and with `doScale` its size, swing between two values.
    void ImageHightLightBreath(Node& imgObj, bool isLoop, bool doScale, float plusAlpha, float targetAlpha, float time,
                               float startAlpha);
    void KillImageHightLight(Node& imgObj);

private:
    struct AsyncSetStripBgPrefabData {
        PlacedAction endCall;
        Handle<Node> father;
        Handle<Node> callObj;
        std::string abName;
        std::string assetPath;
    };

    static Node* Place(const std::string& assetPath, Node& father);
    void ServeBundle(const std::string& abName);
    void ServeIcons();

    bool loaded_ = false;
    StripConfig stripConfig_;
    std::map<std::string, std::map<const Node*, AsyncSetStripBgPrefabData>> waitAbLoadedCallMap_;
    std::map<const Image*, std::pair<Handle<Image>, std::string>> imgToStripIcMap_;
    Tween curImageTween_;
};

}  // namespace Tovrin::Common
