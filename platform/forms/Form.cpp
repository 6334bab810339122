/*
 * Runs the life of VB-style forms on top of Qt windows: a form is made by a registered factory,
 * loaded, shown plainly or modally, then unloaded and deleted later. Forms keeps the loaded forms
 * and the active one in shared globals, which Show, Unload and the window events update through
 * load, activate and forget. Form turns Qt's close, resize, key and mouse events into Form_
 * handlers, mostly inside fromEventLoop, and sizes cross between pixels and twips on the way. A
 * handler may hide, unload or replace the form under the code that called it, so loaded_ and the
 * guarded pointers are tested again after handlers return.
 */
#include "Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QMargins>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "Clipboard.h"
#include "CommandButton.h"
#include "Control.h"
#include "Keys.h"
#include "Menu.h"
#include "Runtime.h"
#include "Timer.h"
#include "Twips.h"
#include "VbError.h"

namespace vb {

namespace {
// In load order. The pointers are raw, so a form must be taken out before it dies; the destructor
// sees to that through forget.
std::vector<Form*> g_loaded;
// Keyed by lower-cased name, as VB names ignore case; every look-up must lower its key the same
// way.
std::map<QString, std::function<Form*()>> g_factories;
QPointer<Form> g_active;
// When set, it takes the place of the nested event loop of a modal Show.
std::function<void(Form&)> g_modalRunner;

// Unloaded forms wait here until no handler of theirs can still be running: a form is
// often unloaded from its own handler (Unload Me), or from a timer while a job of the
// form pumps messages, and VB kept such a form alive until that code returned.
std::vector<QPointer<Form>> g_unloaded;
bool g_reapScheduled = false;

// Tries again every 50 ms while the program is busy, leaving the flag set so that bury starts no
// second timer. The list is moved out before the deletes, so that a form buried by a destructor
// goes into a fresh list instead of the one being walked. A form already deleted elsewhere reads
// as null, and deleting null does nothing.
void reap() {
  g_reapScheduled = false;
  if (g_unloaded.empty()) return;
  if (programBusy()) {
    g_reapScheduled = true;
    QTimer::singleShot(50, reap);
    return;
  }
  auto dead = std::move(g_unloaded);
  g_unloaded.clear();
  for (auto& f : dead) delete f.data();
}

// Without an application object no timer can run, so the form just waits in the list for a later
// bury or for destroyAll.
void bury(Form* f) {
  g_unloaded.emplace_back(f);
  if (!g_reapScheduled && QCoreApplication::instance()) {
    g_reapScheduled = true;
    QTimer::singleShot(0, reap);
  }
}
}  // namespace

Form::Form(const QString& name) : QWidget(nullptr) {
  setObjectName(name);
  setWindowTitle(name);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  layout_->addWidget(client_);
}

Form::~Form() { Forms::forget(this); }

int Form::Left() const { return twipsFromPx(x()); }
int Form::Top() const { return twipsFromPx(y()); }
int Form::Width() const { return twipsFromPx(width()); }
int Form::Height() const { return twipsFromPx(height()); }
void Form::setLeft(int t) { move(pxFromTwips(t), y()); }
void Form::setTop(int t) { move(x(), pxFromTwips(t)); }
void Form::setWidth(int t) { resize(std::max(1, pxFromTwips(t)), height()); }
void Form::setHeight(int t) { resize(width(), std::max(1, pxFromTwips(t))); }

// A negative width or height keeps the present one; anything else is raised to at least one pixel.
void Form::Move(int left, int top, int w, int h) {
  move(pxFromTwips(left), pxFromTwips(top));
  resize(w < 0 ? width() : std::max(1, pxFromTwips(w)), h < 0 ? height() : std::max(1, pxFromTwips(h)));
}

int Form::ScaleWidth() const {
  // Applies a pending layout first; otherwise the client would still have its width from before
  // the last resize.
  layout_->activate();
  return twipsFromPx(client_->width());
}

int Form::ScaleHeight() const {
  layout_->activate();
  return twipsFromPx(client_->height());
}

int Form::WindowState() const {
  if (isMinimized()) return vbMinimized;
  if (isMaximized()) return vbMaximized;
  return vbNormal;
}

void Form::setWindowState(int state) {
  // Only the two bits set here are replaced; others, such as full screen, stay as they are.
  Qt::WindowStates s = QWidget::windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (state == vbMinimized) s |= Qt::WindowMinimized;
  if (state == vbMaximized) s |= Qt::WindowMaximized;
  QWidget::setWindowState(s);
}

// A modal call returns once the form is hidden or unloaded. The form may be deleted by then, so
// after the wait its members are touched only when self is still set.
void Form::Show(int modal) {
  if (!loaded_) Forms::load(this);
  if (!loaded_) return;  // Form_Load unloaded it
  if (modal != vbModal) {
    show();
    raise();
    activateWindow();
    Forms::activate(this);
    return;
  }
  if (isVisible() && !isShownModal())
    throw Error(400, QStringLiteral("Форма уже показана; показать ее модально нельзя"));
  QPointer<Form> previous = Forms::activeForm();
  QPointer<Form> self(this);
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
  Forms::activate(this);
  {
    PumpScope pump;
    if (g_modalRunner) {
      inModalRunner_ = true;
      g_modalRunner(*this);
      // Form_Activate has already run and may have hidden or unloaded the form. Its endModal found
      // no loop to quit, so a loop started now would have nothing left to end it.
      if (self) inModalRunner_ = false;
    } else if (isVisible() && loaded_) {
      QEventLoop loop;
      modalLoop_ = &loop;
      loop.exec(QEventLoop::DialogExec);
      // The loop lives on this stack frame, so the pointer must not outlive it.
      if (self) modalLoop_ = nullptr;
    }
  }
  if (self && !isVisible()) setWindowModality(Qt::NonModal);
  // Gives activation back to the form that was active before, unless it was unloaded or hidden
  // meanwhile.
  if (previous && previous != self && previous->isLoaded() && previous->isVisible()) Forms::activate(previous);
}

void Form::setVisible(bool visible) {
  const bool appearing = visible && !isVisible();
  // Before the window is shown its real frame is unknown, so this pass relies on the usual margins
  // from frameOnScreen.
  if (appearing) keepInsideScreen();
  QWidget::setVisible(visible);
  // Once shown, the window's frame is known: the title bar and borders must fit too.
  if (appearing) keepInsideScreen();
  if (!visible) endModal();
}

// Takes the larger of the known and the usual margin on each side. A form of 400 by 300 pixels
// whose frame is not known yet has margins of 0, so it counts as 408 by 334.
QRect Form::frameOnScreen() const {
  const QRect frame = frameGeometry();
  const QRect inner = geometry();
  // At least a title bar and the borders as the usual window managers draw them.
  constexpr QMargins kUsualFrame(4, 30, 4, 4);
  const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                       frame.bottom() - inner.bottom());
  const QMargins m(std::max(known.left(), kUsualFrame.left()), std::max(known.top(), kUsualFrame.top()),
                   std::max(known.right(), kUsualFrame.right()), std::max(known.bottom(), kUsualFrame.bottom()));
  return QRect(frame.topLeft(), inner.size().grownBy(m));
}

void Form::keepInsideScreen() {
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
  const QRect area = Screen::availableGeometryPx();
  if (area.isEmpty()) return;
  // The frame (title bar and borders) counts too.
  const QRect frame = frameOnScreen();
  const int extraW = frame.width() - width();
  const int extraH = frame.height() - height();
  // With a usual frame on a screen area 1040 high, a form 1100 high shrinks to 1040 - 34 = 1006.
  const int w = std::max(1, std::min(width(), area.width() - extraW));
  const int h = std::max(1, std::min(height(), area.height() - extraH));
  if (w != width() || h != height()) resize(w, h);
  // The size is read again, as a minimum size may have kept resize from going as low as asked.
  const int frameW = width() + extraW;
  const int frameH = height() + extraH;
  // The outer max wins when the frame is larger than the area, so the left and top edges, with the
  // title bar, stay on screen.
  const int x = std::max(area.left(), std::min(frame.x(), area.left() + area.width() - frameW));
  const int y = std::max(area.top(), std::min(frame.y(), area.top() + area.height() - frameH));
  if (x != frame.x() || y != frame.y()) move(x, y);
}

void Form::Hide() {
  hide();
  endModal();
}

void Form::endModal() {
  if (modalLoop_) modalLoop_->quit();
}

// Returns false only when a handler cancelled. A call made from within the unload itself returns
// true at once, so the handlers don't run twice.
bool Form::Unload(int mode) {
  if (!loaded_) return true;
  if (unloading_) return true;
  unloading_ = true;
  int cancel = 0;
  try {
    Form_QueryUnload(cancel, mode);
    if (cancel == 0) Form_Unload(cancel);
  } catch (...) {
    // A handler that threw leaves the form loaded, and it can be unloaded again later.
    unloading_ = false;
    throw;
  }
  if (cancel != 0) {
    unloading_ = false;
    return false;
  }
  // Cleared before hide, so that events arriving from here on find the form unloaded and skip its
  // handlers.
  loaded_ = false;
  // An unloaded form's timers stop with it: nothing of the form runs after its unload.
  for (Timer* t : findChildren<Timer*>()) t->setEnabled(false);
  hide();
  endModal();
  Forms::forget(this);
  Form_Terminate();
  emit unloaded();
  // Deletion is put off, as the caller may be a handler of this very form.
  bury(this);
  return true;
}

void Form::Refresh() { repaint(); }
void Form::SetFocus() {
  activateWindow();
  setFocus(Qt::OtherFocusReason);
}
void Form::ZOrder(int position) {
  if (position == 0)
    raise();
  else
    lower();
}

QList<Control*> Form::Controls() const {
  QList<Control*> all = client_->findChildren<Control*>();
  // Controls that belong to a user control are its inner parts and are not listed as the form's
  // own.
  all.removeIf([](Control* c) { return c->userControl() != nullptr; });
  return all;
}

Control* Form::ActiveControl() const {
  // Focus may sit in a widget inside a control, so the walk goes up to the nearest Control. One
  // that belongs to another form gives nullptr.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (auto* c = qobject_cast<Control*>(w)) return c->parentForm() == this ? c->asSeenByForm() : nullptr;
  return nullptr;
}

Menu* Form::addMenu(const QString& name, const QString& caption) {
  if (!menuBar_) {
    menuBar_ = new QMenuBar(this);
    // As the layout's menu bar it takes its height from the client, so ScaleHeight leaves it out.
    layout_->setMenuBar(menuBar_);
  }
  auto* m = new Menu(this, name, caption);
  menus_.push_back(m);
  menuBar_->addAction(m->action());
  updateMenuBar();
  return m;
}

Menu* Form::menu(const QString& name) const {
  for (Menu* m : menus_) {
    if (m->Name() == name) return m;
    if (Menu* inner = m->item(name)) return inner;
  }
  return nullptr;
}

void Form::updateMenuBar() {
  if (!menuBar_) return;
  const bool any = std::any_of(menus_.begin(), menus_.end(), [](Menu* m) { return m->Visible(); });
  menuBar_->setVisible(any);
}

void Form::PopupMenu(Menu* m) {
  if (!m) return;
  if (const auto& runner = Menu::popupRunner()) {
    m->Click();
    runner(*m);
    return;
  }
  PumpScope pump;
  m->qmenu()->exec(QCursor::pos());
}

void Form::setDefaultButton(CommandButton* b) { defaultButton_ = b; }
void Form::setCancelButton(CommandButton* b) { cancelButton_ = b; }
CommandButton* Form::defaultButton() const { return defaultButton_.data(); }
CommandButton* Form::cancelButton() const { return cancelButton_.data(); }

void Form::closeEvent(QCloseEvent* e) {
  if (!loaded_ || unloading_) {
    e->accept();
    return;
  }
  // Qt must not close the window itself: Unload hides it, or leaves it open when a handler
  // cancels.
  e->ignore();
  fromEventLoop([this] { Unload(vbFormControlMenu); });
}

void Form::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ++resizeEvents_;
  if (!loaded_) return;
  // A form that keeps a least width or height grows itself inside Form_Resize. On screen
  // that sends a resize event of its own; a form not yet shown gets none, so its client
  // area would keep the old size while the handler placed its controls for the new one.
  // Lay the client out again and tell the handler once more (a least width and a least
  // height are kept one at a time, hence a few passes).
  for (int pass = 0; pass < 3; ++pass) {
    const QSize before = size();
    // If the count moved while the handler ran, a nested resize event has already told the handler
    // the new size, and this loop stops.
    const int events = resizeEvents_;
    fromEventLoop([this] { Form_Resize(); });
    if (size() == before || resizeEvents_ != events) break;
    layout_->invalidate();  // an activated layout would keep the client's old geometry
    layout_->activate();
  }
}

void Form::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Show activates the form as well; activate returns at once for the form already active, so
  // Form_Activate isn't run twice.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && loaded_)
    fromEventLoop([this] { Forms::activate(this); });
}

void Form::keySeenByControl(const QKeyEvent* e) { seenKey_ = {e, e->key(), e->timestamp()}; }

bool Form::seenByControl(const QKeyEvent* e) const {
  // The address alone isn't enough, as a later event may be created at the same one; key and time
  // must match too.
  return seenKey_.event == e && seenKey_.key == e->key() && seenKey_.timestamp == e->timestamp();
}

void Form::keyPressEvent(QKeyEvent* e) {
  // Keys that a control passed on were already shown to the form by KeyPreview.
  if (seenByControl(e)) return QWidget::keyPressEvent(e);
  fromEventLoop([&] {
    int code = keyCodeFromQt(*e);
    if (code != 0) Form_KeyDown(code, shiftFromQt(e->modifiers()));
    int ascii = keyAsciiFromQt(*e);
    // A Form_KeyDown that sets the code to 0 swallows the character. The code is worked out again
    // to tell that from a key that had none to begin with, whose character still goes through.
    if (ascii != 0 && (code != 0 || keyCodeFromQt(*e) == 0)) Form_KeyPress(ascii);
  });
}

void Form::keyReleaseEvent(QKeyEvent* e) {
  if (seenByControl(e)) return QWidget::keyReleaseEvent(e);
  fromEventLoop([&] {
    int code = keyCodeFromQt(*e);
    if (code != 0) Form_KeyUp(code, shiftFromQt(e->modifiers()));
  });
}

void Form::mousePressEvent(QMouseEvent* e) {
  // Handlers get positions within the client area, so a menu bar above it doesn't count.
  const QPoint p = client_->mapFrom(this, e->position().toPoint());
  fromEventLoop([&] {
    Form_MouseDown(buttonFromQt(e->button()), shiftFromQt(e->modifiers()), twipsFromPx(p.x()), twipsFromPx(p.y()));
  });
}

void Form::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = client_->mapFrom(this, e->position().toPoint());
  fromEventLoop([&] {
    Form_MouseUp(buttonFromQt(e->button()), shiftFromQt(e->modifiers()), twipsFromPx(p.x()), twipsFromPx(p.y()));
    if (e->button() == Qt::LeftButton) Form_Click();
  });
}

void Form::mouseDoubleClickEvent(QMouseEvent*) {
  fromEventLoop([this] { Form_DblClick(); });
}

// ---- Forms ----

void Forms::registerFactory(const QString& name, std::function<Form*()> make) {
  g_factories[name.toLower()] = std::move(make);
}

bool Forms::isRegistered(const QString& name) {
  auto it = g_factories.find(name.toLower());
  return it != g_factories.end() && it->second;
}

QStringList Forms::registeredNames() {
  QStringList names;
  for (const auto& [name, make] : g_factories) names << name;
  return names;
}

Form* Forms::find(const QString& name) {
  for (Form* f : g_loaded)
    if (f->loaded_ && f->objectName().compare(name, Qt::CaseInsensitive) == 0) return f;
  return nullptr;
}

// Loads the form on first use. Its Form_Load may unload it again, so the form returned isn't
// necessarily loaded.
Form* Forms::get(const QString& name) {
  if (Form* f = find(name)) return f;
  auto it = g_factories.find(name.toLower());
  if (it == g_factories.end()) return nullptr;
  Form* f = it->second();
  load(f);
  return f;
}

void Forms::load(Form* f) {
  if (f->loaded_) return;
  // Set, and the form listed, before Form_Load, so that a handler asking for this form by name
  // finds it and no second one is made.
  f->loaded_ = true;
  g_loaded.push_back(f);
  f->Form_Load();
}

QList<Form*> Forms::loaded() {
  QList<Form*> out;
  for (Form* f : g_loaded)
    if (f->loaded_) out.push_back(f);
  return out;
}

void Forms::unloadAllBut(const QString& keepName) {
  // loaded() gives a copy, as each Unload takes its form out of g_loaded. A form unloaded
  // meanwhile by another's handler returns at once, and one that cancels stays loaded.
  for (Form* f : loaded())
    if (f->objectName().compare(keepName, Qt::CaseInsensitive) != 0) f->Unload(vbFormCode);
}

void Forms::unloadAll() {
  for (Form* f : loaded()) f->Unload(vbFormCode);
}

Form* Forms::activeForm() { return g_active.data(); }

void Forms::activate(Form* f) {
  if (g_active == f) return;
  QPointer<Form> old = g_active;
  // Set before the handlers run, so a repeated call for this form returns at once. If
  // Form_Deactivate activates another form, the last check fails and this one gets no
  // Form_Activate.
  g_active = f;
  if (old && old->loaded_) old->Form_Deactivate();
  if (f && f->loaded_ && g_active == f) f->Form_Activate();
}

void Forms::setModalRunner(std::function<void(Form&)> runner) { g_modalRunner = std::move(runner); }

void Forms::forget(Form* f) {
  g_loaded.erase(std::remove(g_loaded.begin(), g_loaded.end(), f), g_loaded.end());
  if (g_active == f) g_active = nullptr;
}

void Forms::destroyAll() {
  // Works on a copy, as each destructor calls forget, which erases from g_loaded. No unload
  // handlers run here: the forms are marked unloaded and deleted directly.
  auto loaded = g_loaded;
  g_loaded.clear();
  g_active = nullptr;
  for (Form* f : loaded) {
    f->loaded_ = false;
    delete f;
  }
  auto dead = std::move(g_unloaded);
  g_unloaded.clear();
  for (auto& f : dead) delete f.data();
}

}  // namespace vb
