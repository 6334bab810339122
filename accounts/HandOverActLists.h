#pragma once
// What the hand-over act windows list: the act's lines, and the cartridges that can be
// linked into it, each as one query with its values bound and the columns that show it.
// The lists of cartridges take one row per card, for its newest work.
#include <QString>
#include <cstdint>
#include <vector>

#include "Database.h"
#include "accounts/HandOverActs.h"
#include "foundation/GridColumns.h"

struct ActListQuery {
  QString sql;
  dao::Params params;
};

// The act's lines. An exchange-fund act shows a line even when its works or cards are
// gone; an issue act only while its model, maker, work and the work's спецификация are.
ActListQuery ActLinesSql(ActKind kind, std::int32_t actId);
std::vector<GridColSpec> ActLinesColumns(ActKind kind, std::int32_t gridWidth);

// The exchange fund's cartridges: ready to be issued to anybody (holder 0), or held by
// the client, to be received back.
ActListQuery FundCartridgesSql(bool held, std::int32_t clientId);
std::vector<GridColSpec> FundCartridgesColumns(std::int32_t gridWidth);

// The client's own cartridges not yet issued and never written off: ready (the newest
// work has its спецификация) or still in work.
ActListQuery ClientCartridgesSql(bool ready, std::int32_t clientId);
std::vector<GridColSpec> ClientCartridgesColumns(bool ready, std::int32_t gridWidth);
