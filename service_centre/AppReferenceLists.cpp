/*
 * Builds the SELECT texts behind the apparatus reference editor and runs none of them. A value
 * that varies travels in params and fills the ? of its query, never the text itself.
 */
#include "service_centre/AppReferenceLists.h"

namespace service_centre::appref {

Query PageList(Page page, std::int32_t manufId) {
  switch (page) {
    case Page::Manuf: return {ManufChoice(), {}};
    case Page::Types:
      return {QStringLiteral("SELECT AppTypes.Id, AppTypes.Name, AppTypes.TotalCards From AppTypes ORDER BY AppTypes.Name"),
              {}};
    // The one page that uses manufId: left at its default of 0, it asks for models whose Manuf is
    // 0.
    case Page::Models:
      return {QStringLiteral("SELECT AppModels.Id, AppTypes.Id, AppTypes.Name, AppModels.Name, AppModels.TotalCards, "
                             "AppModels.Remark FROM AppTypes INNER JOIN AppModels ON AppTypes.Id = AppModels.Type "
                             "WHERE AppModels.Manuf = ? ORDER BY AppTypes.Name, AppModels.Name"),
              {manufId}};
    case Page::Access:
      return {QStringLiteral("SELECT AppAccess.Id, AppAccess.Name From AppAccess ORDER BY AppAccess.Name"), {}};
    case Page::States:
      return {QStringLiteral("SELECT AppState.Id, AppState.Name, AppState.Email, AppState.Color From AppState ORDER BY "
                             "AppState.Name"),
              {}};
  }
  // A page value outside the cases above yields an empty sql without parameters.
  return {};
}

// PageList returns this same text for the manufacturers page, so a changed column or order shows
// there too.
QString ManufChoice() { return QStringLiteral("SELECT CartManuf.Id, CartManuf.Name From CartManuf ORDER BY CartManuf.Name "); }

QString TypeChoice() { return QStringLiteral("SELECT AppTypes.Id, AppTypes.Name From AppTypes ORDER BY AppTypes.Name "); }

Query OtherManufs(std::int32_t manufId) {
  return {QStringLiteral("SELECT CartManuf.Id, CartManuf.Name From CartManuf WHERE CartManuf.Id <> ? ORDER BY CartManuf.Name"),
          {manufId}};
}

}  // namespace service_centre::appref
