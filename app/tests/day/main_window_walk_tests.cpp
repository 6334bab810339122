// The main window on a month of a busy centre, maximised and then resized as a worker
// drags it: every section's journal and the panel beside it follow the window's width
// and keep their figures whole inside it (an account of the widest sums among them); a
// price list's editor opens over the price clicked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "DayWalk.h"
#include "FlexGrid.h"
#include "TextBox.h"
#include "Variant.h"
#include "WindowSize.h"
#include "main_window/frmStartN.h"

namespace {

class MainWindowWalk : public daywalk::DayWalk {
 protected:
  MainWindowWalk() : DayWalk(Data::BusyMonth) {}
  void SetUp() override {
    DayWalk::SetUp();
    if (IsSkipped()) return;
    if (onGivenDatabase()) GTEST_SKIP() << "the generated month's walk";
    SetPar(25, worker);
  }
  // Under a window manager the new size comes a moment after it is asked for, as the
  // worker's drag gives it: the window is looked at once it holds it.
  static bool resizeTo(frmStartN& w, int width) {
    w.Move(0, 0, width, 8000);
    const bool held = testsupport::waitForSettledSize(&w, [&] { return std::abs(w.Width() - width) <= 30; });
    EXPECT_TRUE(held) << "the window never took the size asked";
    return held;
  }
  // The grids of figures the window shows that cut a figure, leave a column out of reach
  // or stand beyond the window's right edge.
  static QStringList notWhole(frmStartN& w) {
    QStringList out = testsupport::gridsNotKeptWhole(&w);
    for (vb::FlexGrid* g : w.findChildren<vb::FlexGrid*>()) {
      if (!g->isVisibleTo(&w)) continue;
      const int right = g->mapTo(&w, QPoint(g->width(), 0)).x();
      if (right > w.width()) out << QStringLiteral("%1(%2) beyond the window's edge").arg(g->Name()).arg(g->Index());
    }
    return out;
  }
  // The main window maximised on the month, an account of the widest sums, owed whole, in
  // the accounts' journal and the debts' panel.
  frmStartN* openOnTheMonth() {
    run({"UPDATE AccountT SET Sum = 99999999.99, SumA = 99999999.99, SumP = 0 WHERE Id = "
         "(SELECT Min(Id) FROM AccountT WHERE Date >= #01/01/2026#)"});
    testsupport::closeWhenShown(QStringLiteral("frmTaskBorgs"));
    auto* main = &vb::Forms::get<frmStartN>();
    main->Show(vb::vbModeless);
    main->setWindowState(Qt::WindowMaximized);
    main->Form_Activate();
    main->mnuWorker->setTag(worker);
    main->dtBegin->setValue(vb::Date::fromParts(2026, 1, 1));
    main->dtEnd->setValue(vb::Date::fromParts(2026, 1, 31));
    testsupport::activate(main);
    return main;
  }
  // Each section shown at the window's size, pictured and looked at.
  static void eachSection(frmStartN& main, const QString& size) {
    for (int section : {1, 2, 3, 4, 5}) {
      main.vmMain_BClick(section);
      testsupport::settleEvents();
      EXPECT_TRUE(testsupport::shoot(main, QStringLiteral("main-%1-%2.png").arg(size).arg(section)));
      EXPECT_EQ(notWhole(main), QStringList()) << size.toStdString() << ", section " << section;
    }
  }
};

TEST_F(MainWindowWalk, TheJournalsAndPanelsKeepTheirFiguresWholeMaximisedAndNarrowed) {
  frmStartN* main = openOnTheMonth();
  eachSection(*main, QStringLiteral("maximised"));
  main->vmMain_BClick(4);
  ASSERT_GT(main->fgrWork[3]->Rows(), 30) << "a month's accounts, more than the journal shows at once";
  QStringList sums;
  for (int r = 1; r < main->fgrWork[3]->Rows(); ++r) sums << main->fgrWork[3]->TextMatrix(r, 6);
  ASSERT_TRUE(sums.contains(QStringLiteral("99999999,99"))) << "the widest sum in the journal";

  // Restored and dragged narrow, each section shown: the narrowest leaves the panels the
  // room beside the view options.
  main->setWindowState(Qt::WindowNoState);
  ASSERT_TRUE(resizeTo(*main, 13000));
  eachSection(*main, QStringLiteral("13000"));
}

TEST_F(MainWindowWalk, TheJournalsAndPanelsKeepTheirFiguresWholeDraggedWiderAndBack) {
  frmStartN* main = openOnTheMonth();
  main->setWindowState(Qt::WindowNoState);
  for (const int width : {17500, 13000}) {
    const QString size = QString::number(width);
    ASSERT_TRUE(resizeTo(*main, width));
    eachSection(*main, size);
  }
  // The accounts open while the worker drags the window narrower: the journal and the
  // debts beside it follow at once, with nothing loaded again.
  main->vmMain_BClick(4);
  for (const int width : {15000, 12000}) {
    ASSERT_TRUE(resizeTo(*main, width));
    testsupport::settleEvents();
    EXPECT_EQ(notWhole(*main), QStringList()) << width << " dragged";
  }
}

// The price lists of the sales section, the cartridges' and the goods': a double click
// on a price opens its editor over that price's cell, maximised and restored small, on
// the list as it opens, scrolled down and at its end, and sorted by the price.
TEST_F(MainWindowWalk, ThePriceListsEditorOpensOverThePriceClicked) {
  frmStartN* main = openOnTheMonth();
  main->vmMain_BClick(4);
  vb::FlexGrid* g = main->fgrWork[3];
  QTableView* view = g->view();
  vb::TextBox* editor = main->txtWork[0];
  enum class Scroll { Top, Middle, End, Sorted };
  for (const bool maximised : {true, false}) {
    if (!maximised) {
      main->setWindowState(Qt::WindowNoState);
      testsupport::resizeAsTheWorker(main, 1280 * 15, 700 * 15);
    }
    for (const int list : {3, 4}) {
      main->opTypeM[list]->setValue(true);
      testsupport::settleEvents();
      ASSERT_GT(g->Rows(), 3) << "a list of prices";
      // The cartridges' first price of a спецификация type, the column right of the one
      // headed by its id; the goods' selling price.
      int col = list == 4 ? 5 : -1;
      for (int c = 6; list == 3 && c < g->Cols() && col < 0; ++c)
        if (vb::Variant(g->TextMatrix(0, c - 1)).isNumeric() && g->ColWidth(c) > 0) col = c;
      ASSERT_GE(col, 0) << "a price column";
      for (const Scroll scroll : {Scroll::Top, Scroll::Middle, Scroll::End, Scroll::Sorted}) {
        SCOPED_TRACE(testing::Message() << (maximised ? "maximised" : "1280 x 700") << ", list " << list << ", scroll "
                                        << static_cast<int>(scroll));
        QScrollBar* bar = view->verticalScrollBar();
        if (scroll == Scroll::Sorted) {
          const QRect heading(view->horizontalHeader()->sectionViewportPosition(col), 0,
                              view->horizontalHeader()->sectionSize(col), view->horizontalHeader()->height());
          QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, heading.center());
          testsupport::settleEvents();
        }
        bar->setValue(scroll == Scroll::Top ? 0 : scroll == Scroll::Middle ? bar->maximum() / 2 : bar->maximum());
        testsupport::settleEvents();
        // The third row the list shows, the last at its end.
        const int shown = scroll == Scroll::End ? view->model()->rowCount() - 1 : view->rowAt(0) + 2;
        const QRect cell = view->visualRect(view->model()->index(shown, col));
        ASSERT_TRUE(cell.isValid() && view->viewport()->rect().contains(cell)) << "row " << shown << " in sight";
        // The mouse's double click: a click, and a second press within the double-click time.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        testsupport::settleEvents();
        ASSERT_TRUE(editor->isVisible()) << "the price's editor";
        const QRect over(view->viewport()->mapTo(main, cell.topLeft()), cell.size());
        const QRect at(editor->mapTo(main, QPoint(0, 0)), editor->size());
        EXPECT_LE(std::abs(at.center().y() - over.center().y()), 2)
            << "the editor at " << at.top() << ".." << at.bottom() << ", the cell at " << over.top() << ".."
            << over.bottom();
        EXPECT_LE(std::abs(at.left() - over.left()), 2) << at.left() << " against " << over.left();
        EXPECT_EQ(editor->Text(), g->TextMatrix(shown + 1, col));
        testsupport::pressKeyOn(editor, Qt::Key_Escape);
        editor->setVisible(false);
        testsupport::settleEvents();
      }
    }
  }
}

// The window restored at 1280 x 700 and at 1024 x 600, then maximised again: in each
// section every button of the section menu can be brought into sight within the window
// (the menu scrolls where it does not fit), the journal and its status line end inside
// the window, and the panel beside the view options shows each heading whole and each
// column in sight. Maximised again, the journal loaded small is laid as it is maximised.
TEST_F(MainWindowWalk, EverySectionIsReachableAtEverySize) {
  frmStartN* main = openOnTheMonth();
  const auto outside = [](frmStartN& w) {
    QStringList out;
    const QRect window = w.rect();
    // A menu that scrolls brings each button into its sight as the worker's scrolling does.
    auto* scroll = w.vmMain->findChild<QScrollArea*>();
    for (QToolButton* b : w.vmMain->findChildren<QToolButton*>()) {
      if (!b->isVisibleTo(w.vmMain)) continue;
      if (scroll) scroll->ensureWidgetVisible(b, 0, 0);
      QCoreApplication::processEvents();
      const QRect at(b->mapTo(&w, QPoint(0, 0)), b->size());
      QWidget* shows = scroll ? scroll->viewport() : w.vmMain;
      const QRect room(shows->mapTo(&w, QPoint(0, 0)), shows->size());
      if (!window.contains(at) || !room.contains(at)) out << QStringLiteral("«%1» out of reach").arg(b->text());
    }
    for (int i = 0; i < 5; ++i) {
      const vb::FlexGrid* g = w.fgrWork[i];
      if (!g->isVisibleTo(&w)) continue;
      if (g->mapTo(&w, QPoint(0, g->height())).y() > window.bottom() + 1) out << QStringLiteral("the journal below the edge");
    }
    // The panel beside the view options: each heading whole, each column in sight.
    for (const vb::FlexGrid* g : {w.fgrLimits, w.fgrService, w.fgrWH, w.fgrBorg, w.fgrTask}) {
      if (!g->isVisibleTo(&w)) continue;
      const QHeaderView* h = g->view()->horizontalHeader();
      for (int c = 0; c < g->Cols(); ++c) {
        if (h->sectionSize(c) == 0 || g->TextMatrix(0, c).trimmed().isEmpty()) continue;
        if (h->sectionSize(c) < h->sectionSizeHint(c) ||
            h->sectionPosition(c) + h->sectionSize(c) > g->view()->viewport()->width())
          out << QStringLiteral("%1: «%2» not whole").arg(g->Name(), g->TextMatrix(0, c));
      }
    }
    if (w.lbInfor[0]->mapTo(&w, QPoint(0, w.lbInfor[0]->height())).y() > window.bottom() + 1)
      out << QStringLiteral("the status line below the edge");
    return out;
  };
  // The journal of the last section as it is laid maximised.
  const auto journal = [](frmStartN& w) { return w.fgrWork[w.GridVisible()]; };
  const auto widths = [](const vb::FlexGrid* g) {
    std::vector<int> out;
    for (int c = 0; c < g->Cols(); ++c) out.push_back(g->ColWidth(c));
    return out;
  };
  main->vmMain->clickGroup(5);
  testsupport::settleEvents();
  const std::vector<int> laidMaximised = widths(journal(*main));
  main->setWindowState(Qt::WindowNoState);
  const struct {
    int width, height;  // pixels
  } sizes[] = {{1280, 700}, {1024, 600}};
  for (const auto& size : sizes) {
    const QString name = QStringLiteral("%1x%2").arg(size.width).arg(size.height);
    SCOPED_TRACE(name.toStdString());
    testsupport::resizeAsTheWorker(main, size.width * 15, size.height * 15);
    for (int section : {1, 2, 3, 4, 5}) {
      main->vmMain->clickGroup(section);
      testsupport::settleEvents();
      EXPECT_EQ(outside(*main), QStringList()) << "section " << section;
    }
  }
  main->setWindowState(Qt::WindowMaximized);
  ASSERT_TRUE(testsupport::waitForSettledSize(main, [&] { return main->isMaximized(); }));
  testsupport::settleEvents();
  // The last section's journal, loaded at 1024 x 600, laid again as it is laid maximised:
  // no column narrower than there (the dates the narrow grid widened for their time may
  // stay wider).
  const std::vector<int> now = widths(journal(*main));
  ASSERT_EQ(now.size(), laidMaximised.size());
  for (std::size_t c = 0; c < now.size(); ++c)
    EXPECT_GE(now[c], laidMaximised[c] * 9 / 10 - 15)
        << "column " << c << " «" << journal(*main)->TextMatrix(0, static_cast<int>(c)).toStdString() << "»";
  for (int section : {1, 2, 3, 4, 5}) {
    main->vmMain->clickGroup(section);
    testsupport::settleEvents();
    EXPECT_EQ(outside(*main), QStringList()) << "maximised, section " << section;
  }
}

}  // namespace
