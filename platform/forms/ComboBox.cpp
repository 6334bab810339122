/*
 * Runs a VB combo box on a QComboBox: list calls go to the Qt box, and its signals, with those of
 * its line edit when it has one, come back as Click, Change and DropDown. Adding and clearing
 * items block the box's own signals, so that Click stays silent. The line edit exists only in the
 * editable styles, so the code tests for it before touching typed text.
 */
#include "ComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "RussianText.h"
#include "Runtime.h"
#include "VbError.h"

namespace vb {

namespace {
// The list shows itself through this hook, so that DropDown comes first.
class VbComboBox : public QComboBox {
 public:
  std::function<void()> beforePopup;
  bool locked = false;
  void showPopup() override {
    if (locked) return;
    if (beforePopup) beforePopup();
    QComboBox::showPopup();
  }
};
}  // namespace

ComboBox::ComboBox(QWidget* container, const QString& name, int style) : Control(container, name), style_(style) {
  auto* box = new VbComboBox();
  box_ = box;
  box->beforePopup = [this] { fromEventLoop([this] { DropDown(); }); };
  box_->setEditable(style != vbComboDropdownList);
  box_->setInsertPolicy(QComboBox::NoInsert);
  box_->setMaxVisibleItems(8);
  setInner(box_);
  if (QLineEdit* e = box_->lineEdit()) {
    watch(e);
    connect(e, &QLineEdit::textChanged, this, [this] { fromEventLoop([this] { Change(); }); });
  }
  connect(box_, &QComboBox::currentIndexChanged, this, [this](int) { fromEventLoop([this] { Click(); }); });
}

void ComboBox::checkIndex(int i) const {
  if (i < 0 || i >= box_->count()) vb::raise(381);
}

void ComboBox::AddItem(const QString& item, int index) {
  // Both are saved because Qt chooses the first item put into an empty box and overwrites the
  // typed text with it.
  const int before = box_->currentIndex();
  const QString text = box_->isEditable() ? box_->currentText() : QString();
  int pos = index < 0 ? box_->count() : index;
  if (index >= 0 && index > box_->count()) vb::raise(5);
  // An explicit index wins over Sorted; otherwise the item goes after those that compare equal to
  // it.
  if (sorted_ && index < 0) {
    pos = 0;
    while (pos < box_->count() && text::compare(box_->itemText(pos), item) <= 0) ++pos;
  }
  {
    // A new item never chooses itself, as Qt would for the first one.
    QSignalBlocker block(box_);
    box_->insertItem(pos, item, QVariant::fromValue<qint32>(0));
    // Keeps the same item chosen: with 2 chosen, an insert at 1 makes it 3, while one at 3 leaves
    // it 2.
    box_->setCurrentIndex(before < 0 ? -1 : (before >= pos ? before + 1 : before));
    if (box_->isEditable() && before < 0) box_->setEditText(text);
  }
  newIndex_ = pos;
}

void ComboBox::RemoveItem(int index) {
  checkIndex(index);
  box_->removeItem(index);
}

void ComboBox::Clear() {
  // Silences Click only: the line edit is an object of its own, so emptying its text still raises
  // Change.
  QSignalBlocker block(box_);
  box_->clear();
  box_->setCurrentIndex(-1);
  if (box_->isEditable()) box_->setEditText(QString());
  newIndex_ = -1;
}

int ComboBox::ListCount() const { return box_->count(); }
int ComboBox::ListIndex() const { return box_->currentIndex(); }

void ComboBox::setListIndex(int i) {
  if (i < -1 || i >= box_->count()) vb::raise(380);
  box_->setCurrentIndex(i);
  if (i < 0 && box_->isEditable()) box_->setEditText(QString());
}

QString ComboBox::List(int i) const {
  if (i < 0 || i >= box_->count()) return QString();
  return box_->itemText(i);
}

void ComboBox::setList(int i, const QString& text) {
  checkIndex(i);
  box_->setItemText(i, text);
}

std::int32_t ComboBox::ItemData(int i) const {
  checkIndex(i);
  return box_->itemData(i).value<qint32>();
}

void ComboBox::setItemData(int i, std::int32_t value) {
  checkIndex(i);
  box_->setItemData(i, QVariant::fromValue<qint32>(value));
}

void ComboBox::setLocked(bool on) {
  locked_ = on;
  static_cast<VbComboBox*>(box_)->locked = on;
  if (QLineEdit* e = box_->lineEdit()) e->setReadOnly(on);
}

QString ComboBox::Text() const { return box_->currentText(); }

void ComboBox::setText(const QString& t) {
  if (box_->isEditable()) {
    // The search ignores case, but the item found is chosen only if it matches exactly: with "Abc"
    // alone in the list, "abc" stays as typed text and ListIndex is -1.
    const int i = box_->findText(t, Qt::MatchFixedString);
    if (i >= 0 && box_->itemText(i) == t) {
      box_->setCurrentIndex(i);
    } else {
      QSignalBlocker block(box_);
      box_->setCurrentIndex(-1);
    }
    // Comes last because changing the index overwrites the line edit.
    box_->setEditText(t);
    return;
  }
  // A match that ignores case is enough here, so "abc" chooses "Abc".
  const int i = box_->findText(t, Qt::MatchFixedString);
  if (i < 0) throw Error(383, QStringLiteral("Свойство 'Text' доступно только для чтения"));
  box_->setCurrentIndex(i);
}

}  // namespace vb
