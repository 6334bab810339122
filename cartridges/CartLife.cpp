#include "cartridges/CartLife.h"

CartLifeRecord CartLifeInfo;
