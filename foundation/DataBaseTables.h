#pragma once
// The tables that the schema upgrade creates in the main database, as they are made:
// after the counter key `Id` (with its primary index `Id`) come the fields of the
// table's first version, in order; fields of later versions are added by their own
// steps. Each relation joins the master's `Id` to a detail field with cascading
// updates and deletes and is made together with its detail table.
#include <QString>
#include <vector>

#include "JetTypes.h"

struct NewRelation {
  QString name;
  QString master;
  QString field;  // of the detail table
  // Made through NewDatabaseObjectsAddIndex, which reports its own failure and lets the
  // upgrade go on; the others fail with their step.
  bool reportsOwnFailure = false;
};

struct NewTable {
  QString name;
  std::vector<dao::FieldDef> fields;
  std::vector<NewRelation> relations;
};

// The definition of a table the upgrade creates; every name the steps use is there.
const NewTable& NewTableDefinition(const QString& name);
