#pragma once
// The goods and warehouse windows, the batch choice and goods search they lend the other windows, the stock notes' sources and the costing job, registered for the program's catalogue.
void RegisterWarehouseParts();
