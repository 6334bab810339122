#pragma once
// The control library Pelmora as the program sees it: the identifiers of its type
// library, its one control class ocxComboBox, the control's interface and its events.
// The program includes this and nothing else of the library; it creates the control by
// its class identifier through the class registry (vb::OleControl) and calls it through
// _ocxComboBox.
#include <QString>
#include <cstdint>
#include <vector>

#include "Com.h"
#include "OleControl.h"
#include "Variant.h"

namespace dao {
class Database;
}

namespace Pelmora {

inline constexpr com::GUID LIBID_Pelmora = com::guid("{04CD4CCA-B25E-44BE-9E7C-0B2577922ED8}");
inline constexpr com::GUID CLSID_ocxComboBox = com::guid("{11EA802E-60D4-4A4D-91D1-43C40B01DDD6}");
inline constexpr com::GUID IID__ocxComboBox = com::guid("{38DB0BD8-F5F8-4EB3-857C-317097DF7610}");
inline constexpr com::GUID DIID___ocxComboBox = com::guid("{901302EB-5190-4149-B46F-F901A597615B}");
inline constexpr const char* kProgId = "Pelmora.ocxComboBox";
inline constexpr const char* kTypeLibVersion = "155.0";

inline const vb::ControlClass ocxComboBoxClass{CLSID_ocxComboBox, DIID___ocxComboBox, kProgId, "libPelmora.so"};

// The events of __ocxComboBox by their dispatch identifiers; none carries arguments,
// the form reads Code, Text and Rezalt.
enum ocxComboBoxEvent : com::DISPID {
  DISPID_FIND = 1,
  DISPID_NoFind = 2,
  DISPID_NotInList = 3,
  DISPID_ListEmpty = 4,
  DISPID_FlexClose = 5,
};

// The control's default interface, in the order of its table. A failing member raises
// vb::Error to the calling form: the control shows no message box of its own.
class _ocxComboBox : public com::IUnknown {
 public:
  static constexpr const com::GUID& iid() { return IID__ocxComboBox; }

  virtual void pstSQL(const QString& vNewString, std::int16_t inReg = 0,
                      const QString& resALL = QStringLiteral(" ALL")) = 0;
  // The main database (the control keeps it referenced with its own recordset), or
  // nullptr for a ";"-separated value list; either applies the control's defaults.
  virtual void setDatabase(const dao::Database* db) = 0;
  virtual void fgrSeek_Click() = 0;
  virtual void fgrSeek_MouseDown(std::int16_t Button, std::int16_t Shift, float x, float y) = 0;
  virtual void SetWidth(const std::vector<vb::Variant>& cWidth) = 0;
  virtual void LoadFlex() = 0;
  virtual void SetRegime(std::int16_t inReg) = 0;
  virtual void Requery() = 0;
  virtual void FlexOpen() = 0;
  virtual void FlexClose() = 0;
  virtual std::int32_t MinR(std::int32_t A, std::int32_t B) = 0;
  virtual std::int32_t Code() const = 0;
  virtual void setCode(std::int32_t code) = 0;
  virtual QString Text() const = 0;
  virtual void setText(const QString& text) = 0;
  virtual vb::Variant NZES(const vb::Variant& InputV, const vb::Variant& Replace) = 0;
  virtual std::int32_t WidthControl() const = 0;
  virtual void setWidthControl(std::int32_t newWidth) = 0;
  virtual void setHeightControl(std::int32_t newHeight) = 0;
  virtual void ColumnWidths() = 0;
  virtual bool NOCHANGE() const = 0;
  virtual void setNOCHANGE(bool on) = 0;
  virtual std::int32_t FlexRows() const = 0;
  virtual void setFlexRows(std::int32_t n) = 0;
  // Error 9 for a column that was not kept.
  virtual vb::Variant Rezalt(std::int16_t Num) const = 0;
  virtual void FontSize(std::int16_t size) = 0;
  virtual bool Locked() const = 0;
  virtual void setLocked(bool on) = 0;
  virtual void SetPositionFlex(QString& stIn) = 0;
  virtual bool TextExist(QString& stIn) = 0;
  virtual void FlexVisible(bool blVisible) = 0;
  virtual bool PermitOpen() const = 0;
  virtual void setPermitOpen(bool on) = 0;
  virtual QString Font() const = 0;
  virtual void setFont(const QString& name) = 0;
  virtual std::int32_t Charset() const = 0;
  virtual void setCharset(std::int32_t charset) = 0;

 protected:
  ~_ocxComboBox() = default;
};

}  // namespace Pelmora
