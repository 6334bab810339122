#pragma once
// Where the спецификация write-off asks the worker for batches when local setting 37
// says they are chosen by hand: the batch choice window, which the program hands over at
// start (a core never reaches a window). Without one the write-off says that the choice
// is not in this version.
#include <cstdint>
#include <functional>
#include <vector>

#include "warehouse/SpecPosting.h"

// Asks for the batches of one goods line in the warehouse.
using WarehouseBatchChooser = std::function<std::vector<warehouse::specpost::ChosenBatch>(const warehouse::specpost::GoodsLine&, std::int32_t wh)>;

void setBatchChooser(WarehouseBatchChooser chooser);
const WarehouseBatchChooser& batchChooser();
