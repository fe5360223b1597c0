#pragma once

#include <string>

namespace Tovrin::Common {

enum class PropId {
    unknown = -1,
    coin = 1001,
    exp = 1002,
    star = 1003,
    taskExp = 1004,
    magicWand = 1005,
    sun = 1006,
    cardFace = 10000,
    cardBack = 11000,
    background = 12000,
    cardAni = 13000,
    cardUnlock = 100000,
    currency = 200000,
};

/// A prop and the path of its icon.
struct PropDetail {
    PropId Id = PropId::unknown;
    std::string Res;
};

namespace AppGameConfig {
/// The prop's entry, or an `unknown` one for a prop without an icon.
PropDetail GetPropDetail(PropId id);
}  // namespace AppGameConfig

}  // namespace Tovrin::Common
