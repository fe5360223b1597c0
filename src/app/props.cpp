/*
 * Finds the icon of a prop by scanning a short constant table from the top, and copies the path
 * into the record it returns.
 */
#include "app/props.h"

#include <utility>

namespace Tovrin::Common::AppGameConfig {
namespace {

constexpr std::pair<PropId, const char*> PropResDic[] = {
    {PropId::coin, "common/texture/icon/icon_prop_coin.png"},
    {PropId::exp, "common/texture/icon/icon_prop_exp.png"},
    {PropId::star, "common/texture/icon/icon_prop_star.png"},
    {PropId::taskExp, "common/texture/icon/icon_task_score.png"},
    {PropId::magicWand, "common/texture/icon/icon_game_magic.png"},
    {PropId::sun, "common/texture/icon/icon_prop_sun.png"},
    {PropId::currency, "common/texture/card_sign/card_sign_0.png"},
};

}  // namespace

PropDetail GetPropDetail(PropId id) {
    for (const auto& [prop, icon] : PropResDic) {
        if (prop == id) return {prop, icon};
    }
    // The defaults of PropDetail give the id `unknown` and an empty path. A cardFace (10000) has
    // no row above, so its record comes back with the id -1 and not 10000.
    return {};
}

}  // namespace Tovrin::Common::AppGameConfig
