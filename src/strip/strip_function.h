#pragma once

#include <string>
#include <vector>

#include "framework/architecture/roles.h"
#include "strip/strip_data.h"

namespace engine {
class Node;
}

namespace Tovrin::Common {

/// Holds the picture configuration for the whole run.
class StripFunction : public ICanGetUtility, public ICanSendCommand, public ICanSendQuery {
public:
    static StripFunction& Instance();

    int limitLevel = -1;  ///< The largest `needLevel` of any configuration seen in this run.

    /// With `newConfig`, a player who had unlocked every picture gets the "new" label.
    void RefreshConfigData(bool newConfig);
    const OrderedMap<std::string, StripConfigData>& Pictures() const { return stripConfig_.data; }
    /// Null for an unknown id.
    const StripConfigData* GetStripConfigData(const std::string& stripId) const;
    std::vector<std::string> GetAllStripId() const;

    static std::string TokenSpritePath(int stripClothType);
    /// Puts a token's picture on the node's sprite renderer or image.
    static void SetClothSprite(int stripClothType, Node& target);

private:
    bool loaded_ = false;
    StripConfig stripConfig_;
};

}  // namespace Tovrin::Common
