#pragma once
// The card window's side of the barcode work mode: the loaded frmCart as the mode steers
// it (cartridges/BarCodeCard.h). The program hands this finder to the mode at start.
#include <memory>

#include "cartridges/BarCodeCard.h"

// The loaded card window, or nullptr.
std::unique_ptr<BarCodeCard> LoadedCardForBarCodeMode();
