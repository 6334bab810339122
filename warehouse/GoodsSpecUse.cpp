/*
 * Builds the query text and its one bound parameter, the good's id; running it is left to the
 * caller.
 */
#include "warehouse/GoodsSpecUse.h"

GoodsSpecUseQuery GoodsSpecUse(std::int32_t good) {
  // The LEFT JOIN keeps lines whose Id_main matches no model, while the inner joins drop a line
  // without its header, type or status.
  return {QStringLiteral(
              "SELECT TovarSpecContent.Id, CartModels.Name, TovarsSpecType.Name, TovarSpecStatus.Name, TovarsSpec.Version, "
              "TovarsSpec.Init, TovarSpecContent.QTY, TovarSpecContent.Remark"
              " FROM (((TovarSpecContent INNER JOIN TovarsSpec ON TovarSpecContent.Id_main = TovarsSpec.Id)"
              " INNER JOIN TovarsSpecType ON TovarsSpec.Id_type = TovarsSpecType.Id)"
              " INNER JOIN TovarSpecStatus ON TovarsSpec.Id_status = TovarSpecStatus.Id)"
              " LEFT JOIN CartModels ON TovarsSpec.Id_main = CartModels.Id"
              " WHERE TovarSpecContent.Id_tovar = ?"
              " ORDER BY CartModels.Name, TovarsSpecType.Name, TovarSpecStatus.Name, TovarsSpec.Version"),
          {vb::Variant(good)}};
}
