#pragma once
// The name of what a model row refers to (its maker, its type), for the cartridge and the
// apparatus model alike.
#include <QString>
#include <cstdint>

// The Name of the refTable row that the model's field points to: "No" when there is no
// such row or its name is Null. modelTable, refTable and field are the program's own
// names, never outside input. Errors go to the caller.
QString ModelReferenceName(const char* modelTable, const char* refTable, const char* field, std::int32_t modelId);
