#pragma once
// A form of the program: a top-level window with VB's life cycle. Each form class has
// one default instance that other code reaches by the form's name through Forms
// (Forms::get<frmCart>() loads it when needed, IsFormLoaded asks without loading).
// Load runs Form_Load; Show shows it modeless or modal (modal returns when the form is
// hidden or unloaded); Unload asks Form_QueryUnload and Form_Unload, either of which may
// cancel, then destroys the instance, so the next reference loads a fresh one.
// Controls stand on client(), below the menu bar, at positions in twips.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QEventLoop;
class QKeyEvent;
class QMenuBar;
class QVBoxLayout;

namespace vb {

class CommandButton;
class Control;
class Menu;

enum FormShow : int { vbModeless = 0, vbModal = 1 };
// Why a form is being unloaded (QueryUnload's UnloadMode).
enum UnloadMode : int {
  vbFormControlMenu = 0,  // the window's close box
  vbFormCode = 1,         // Unload in code
  vbAppWindows = 2,
  vbAppTaskManager = 3,
  vbFormMDIForm = 4,
  vbFormOwner = 5,
};
enum WindowStateValue : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

class Form : public QWidget {
  Q_OBJECT
 public:
  // name: the form's name ("frmCart"), by which the program reaches it.
  explicit Form(const QString& name);
  ~Form() override;

  QString Name() const { return objectName(); }
  // The area that holds the controls (below the menu bar).
  QWidget* client() const { return client_; }

  QString Caption() const { return windowTitle(); }
  void setCaption(const QString& c) { setWindowTitle(c); }
  QString Tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }

  // Window geometry in twips; ScaleWidth/ScaleHeight are the client area.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void setLeft(int twips);
  void setTop(int twips);
  void setWidth(int twips);
  void setHeight(int twips);
  void Move(int left, int top, int width = -1, int height = -1);
  int ScaleWidth() const;
  int ScaleHeight() const;
  int WindowState() const;
  void setWindowState(int state);

  bool KeyPreview() const { return keyPreview_; }
  void setKeyPreview(bool on) { keyPreview_ = on; }
  bool Visible() const { return isVisible(); }
  bool Enabled() const { return isEnabled(); }

  // Loads the form when it is not loaded (as Forms::get does), then shows it.
  // A modal Show returns when the form is hidden or unloaded.
  void Show(int modal = vbModeless);
  void Hide();
  // Showing a window first keeps it inside the screen's available area (above the task
  // bar): one that would run past an edge is moved back, one larger than the area is
  // made to fit. A window the worker then drags half off the screen stays where he put it.
  void setVisible(bool visible) override;
  // The window with its frame on the screen. Until the window manager has put its frame
  // round the window (it does so after the window appears), and on a display without
  // one, the frame is reckoned as a usual title bar and borders: a window placed by it
  // keeps its lowest buttons above the task bar once the frame comes.
  QRect frameOnScreen() const;
  // VB's Unload: false when Form_QueryUnload or Form_Unload cancelled it.
  bool Unload(int mode = vbFormCode);
  bool isLoaded() const { return loaded_; }
  bool isShownModal() const { return modalLoop_ != nullptr || inModalRunner_; }
  void Refresh();
  void SetFocus();
  void ZOrder(int position = 0);

  // Every control of the form (VB's Controls collection).
  QList<Control*> Controls() const;
  // The control that has the focus, nullptr when none of this form's has it.
  Control* ActiveControl() const;

  // A top-level menu of the menu bar (hidden ones serve as popup menus).
  Menu* addMenu(const QString& name, const QString& caption);
  Menu* menu(const QString& name) const;
  // Shows the menu's items at the pointer and returns when the user chose or dismissed.
  void PopupMenu(Menu* menu);

  // The buttons that Enter and Escape press (CommandButton's Default and Cancel).
  void setDefaultButton(CommandButton* b);
  void setCancelButton(CommandButton* b);
  CommandButton* defaultButton() const;
  CommandButton* cancelButton() const;

  // A control of the form has dealt with this key (and shown it to the form when
  // KeyPreview is on); should it come up to the form, the form leaves it alone.
  void keySeenByControl(const QKeyEvent* e);

  // The form's events; a form class overrides those it handles.
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_QueryUnload(int& Cancel, int UnloadMode) {}
  virtual void Form_Unload(int& Cancel) {}
  virtual void Form_Terminate() {}
  virtual void Form_Resize() {}
  virtual void Form_KeyDown(int& KeyCode, int Shift) {}
  virtual void Form_KeyUp(int& KeyCode, int Shift) {}
  virtual void Form_KeyPress(int& KeyAscii) {}
  virtual void Form_MouseDown(int Button, int Shift, double X, double Y) {}
  virtual void Form_MouseUp(int Button, int Shift, double X, double Y) {}
  virtual void Form_Click() {}
  virtual void Form_DblClick() {}
  // True while the form holds edits that are not saved yet. Whoever closes forms from
  // outside (the section switch, the timed web exchange) asks this first, so that a
  // card's unsaved work is never dropped silently; a form with edits of its own says so.
  virtual bool HasUnsavedChanges() const { return false; }
  // The mouse wheel while the form is hooked (see the wheel helpers): the keys held,
  // the signed distance (+120 a notch away from the user), the pointer's position.
  virtual void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) {}

 signals:
  // The form was unloaded: its unload events ran without cancelling and it is gone
  // from the loaded forms.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  friend class Forms;
  friend class Menu;
  void updateMenuBar();
  void endModal();
  void keepInsideScreen();

  QVBoxLayout* layout_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;
  std::vector<Menu*> menus_;
  QString tag_;
  bool keyPreview_ = false;
  bool loaded_ = false;
  int resizeEvents_ = 0;  // counts the resize events this form was sent
  bool unloading_ = false;
  bool inModalRunner_ = false;
  QEventLoop* modalLoop_ = nullptr;
  struct SeenKey {
    const QKeyEvent* event = nullptr;
    int key = 0;
    quint64 timestamp = 0;
  } seenKey_;
  bool seenByControl(const QKeyEvent* e) const;
  QPointer<CommandButton> defaultButton_;
  QPointer<CommandButton> cancelButton_;
};

// The loaded forms and the default instances, by name.
class Forms {
 public:
  // The default instance of a form class, loaded (Form_Load run) on first use. The
  // class names itself with a static member: static constexpr auto FormName = "frmCart".
  template <class F>
  static F& get() {
    if (Form* f = find(QString::fromLatin1(F::FormName))) {
      if (auto* typed = dynamic_cast<F*>(f)) return *typed;
    }
    auto* f = new F();
    load(f);
    return *f;
  }
  template <class F>
  static void registerForm() {
    registerFactory(QString::fromLatin1(F::FormName), [] { return static_cast<Form*>(new F()); });
  }
  // Lets the program reach a form by its name alone (the command dispatch does).
  static void registerFactory(const QString& name, std::function<Form*()> make);
  // The names of every form registered so, in lower case.
  static QStringList registeredNames();
  // The default instance by name, loaded when needed; nullptr for an unknown name.
  static Form* get(const QString& name);
  // Whether a form of that name can be loaded by name (its factory is registered).
  static bool isRegistered(const QString& name);
  // The loaded instance, without loading; nullptr when not loaded.
  static Form* find(const QString& name);
  static bool IsFormLoaded(const QString& name) { return find(name) != nullptr; }
  // Loads a form made by the caller (a second instance, a page of a printed report):
  // it joins the loaded forms and its Form_Load runs.
  static void load(Form* f);
  // VB's Forms collection: every loaded form, in the order of loading.
  static QList<Form*> loaded();
  // Unloads every loaded form but the one named (a form that cancels stays loaded).
  static void unloadAllBut(const QString& keepName);
  static void unloadAll();
  // The form the user works in (Screen.ActiveForm).
  static Form* activeForm();
  // Makes f the active form: Form_Deactivate of the one before, then Form_Activate.
  static void activate(Form* f);

  // Tests: a modal Show calls the runner instead of waiting for the user; it acts on
  // the form (and normally hides or unloads it). nullptr restores waiting.
  static void setModalRunner(std::function<void(Form&)> runner);
  // Tests: destroys every form at once, without their unload events.
  static void destroyAll();

 private:
  friend class Form;
  static void forget(Form* f);
};

// VB's IsFormLoaded helper under its usual name.
inline bool IsFormLoaded(const QString& name) { return Forms::IsFormLoaded(name); }

}  // namespace vb
