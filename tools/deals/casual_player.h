#pragma once

#include <random>

#include "deals/table.h"

namespace deals {

using Random = std::mt19937_64;

struct CasualGame {
    Line line;
    bool won;
};

/// Plays a deal as someone would who neither plans ahead nor undoes. How often that wins is the deal's ease.
CasualGame PlayCasually(Table table, Random& random);

}  // namespace deals
