#include <QApplication>
#include <QLabel>

// Until the start-up lands, the program shows a plain window.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel w(QStringLiteral("Karvo 3.1"));
  w.setWindowTitle(QStringLiteral("Karvo 3.1"));
  w.resize(400, 200);
  w.show();
  return app.exec();
}
