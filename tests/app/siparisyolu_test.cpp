/*
 * Drives whole dealer and representative order flows through the real main window against a test
 * server, and checks both the widgets and the server's database afterwards. Each test logs in
 * through the fixture, searches for stock, fills the quantity window, marks basket lines, picks
 * delivery and cargo, and sends the order. The dialog recorder answers modal windows through
 * handlers that must be registered before the action that opens them. Background work is awaited
 * after each step. Results are read back with SQL on the SEPET, SIPARISLER and SIPARISSATIRLARI
 * tables. The helpers turn a data row and field name into a real mouse gesture, type text key by
 * key, and read an account's basket as a map.
 */
#include "app/form1.h"
#include "app/onaysip.h"
#include "app/sepetsekmesi.h"
#include "app/sepetservisi.h"
#include "app/siparisformu.h"
#include "app/stoklistesi.h"
#include "catalogue/parakutusu.h"
#include "catalogue/stokayarintiU.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridview.h"
#include "signin/seccari.h"
#include "tests/app/anapencere.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The whole road of one order driven through the widgets as a dealer would: search, the real
// quantity window, the basket, the order form and the real confirmation dialog. Only the message
// boxes are answered by the recorder.
class SiparisYoluTesti : public AnaPencereTesti
{
protected:
    static void ciftTikla(GridView &grid, int satir, const QString &alan)
    {
        // The data row is mapped to its view row, so the gesture lands on the intended line even
        // when the grid is sorted or filtered.
        const DataSetModel *model = grid.model();
        const QModelIndex hucre = model->index(model->viewRowOf(satir), model->columnOf(alan));
        QTableView *tablo = grid.tableView();
        // Scrolling first keeps the cell on screen; otherwise its visual rectangle could be empty
        // and the click would miss the grid.
        tablo->scrollTo(hucre);
        const QPoint yer = tablo->visualRect(hucre).center();
        // A single click before the double click makes the row current, as a real user's first
        // press would.
        QTest::mouseClick(tablo->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(tablo->viewport(), Qt::LeftButton, {}, yer);
        // A double click can start server work, such as adding to the basket or toggling a mark,
        // so the helper returns only once that work is done.
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    // Types text that may hold letters outside ASCII, one key event per character.
    static void yaz(QWidget *alan, const QString &metin)
    {
        // Each event carries the character as text with no key code, so letters such as ç and ş
        // reach the widget unchanged.
        for (const QChar harf : metin)
            QTest::sendKeyEvent(QTest::Click, alan, Qt::Key_unknown, QString(harf), {});
    }

    // STOKNO → MIKTAR of the account's basket, read from the server's database.
    std::map<int, double> sunucudakiSepet(int carino) const
    {
        const Storage::Database db = veritabani();
        // Only the given account's lines are read. A stock number that appeared twice would keep
        // the quantity of the last row read, and an empty basket gives an empty map.
        Storage::Statement sorgu = db.prepare(u"SELECT STOKNO, MIKTAR FROM SEPET WHERE CARINO = ?");
        sorgu.bind(1, carino);
        std::map<int, double> satirlar;
        while (sorgu.step())
            satirlar[sorgu.columnInt(0)] = sorgu.columnDouble(1);
        return satirlar;
    }
};

TEST_F(SiparisYoluTesti, ADealerFindsAPartAndOrdersIt)
{
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    const int carino = form.sbilgi().CARINO();
    form.resize(1366, 768);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The basket before the test sets the baseline. At least two lines are needed so the order
    // still holds an earlier line after one line is left out.
    const std::map<int, double> onceki = sunucudakiSepet(carino);
    ASSERT_GE(onceki.size(), 2u);

    // Search: typed, Enter, the list fills in the background.
    auto *araedit = form.findChild<QLineEdit *>(u"araedit"_s);
    QTest::keyClicks(araedit, u"fren"_s);
    QTest::keyClick(araedit, Qt::Key_Return);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    QApplication::processEvents();
    GridView &stoklar = *form.findChild<StokListesi *>()->grid();
    ASSERT_GT(stoklar.rowCount(), 0);
    // The first listed stock not yet in the basket is chosen, so its basket line is new and its
    // quantity equals exactly what is typed.
    int satir = 0;
    while (satir < stoklar.rowCount()
           && onceki.contains(int(stoklar.cellValue(satir, u"STOK_STOKNO"_s).toInt())))
        ++satir;
    ASSERT_LT(satir, stoklar.rowCount()) << "every stock found is in the basket already";
    const int stokno = stoklar.cellValue(satir, u"STOK_STOKNO"_s).toInt();
    const QString barkod = stoklar.cellValue(satir, u"BARKOD"_s).toString();

    // The quantity window: a dealer types the quantity and presses Enter.
    QString pencereBarkodu;
    bool fiyatKilitli = false;
    // The handler is registered before the double click that opens the quantity window. Ctrl+A
    // selects the current quantity so "3" replaces it instead of being appended.
    dialoglar.whileShown<Tstokayarinti>([&](Tstokayarinti &p) {
        pencereBarkodu = p.barkod()->text();
        fiyatKilitli = p.birimfiyat()->isReadOnly();
        QTest::keyClick(p.adet(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(p.adet(), u"3"_s);
        QTest::keyClick(p.adet(), Qt::Key_Return);
    });
    ciftTikla(stoklar, satir, u"ADI"_s);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    // The window must show the barcode of the row that was double-clicked, and its unit price
    // field must not be editable.
    EXPECT_EQ(pencereBarkodu, barkod);
    EXPECT_TRUE(fiyatKilitli);
    std::map<int, double> sepette = sunucudakiSepet(carino);
    ASSERT_TRUE(sepette.contains(stokno));
    EXPECT_EQ(sepette.at(stokno), 3);

    // The basket tab: loads the lines, the delivery modes and the cargo types.
    QTabBar *sekmeler = form.findChild<QTabWidget *>(u"sPageControl1"_s)->tabBar();
    // The tab bar is clicked at the basket tab's rectangle, so the switch goes through the same
    // signal path a user triggers.
    const int sepetSekmesi = form.findChild<QTabWidget *>(u"sPageControl1"_s)
                                 ->indexOf(form.findChild<QWidget *>(u"ssepet"_s));
    QTest::mouseClick(sekmeler, Qt::LeftButton, {}, sekmeler->tabRect(sepetSekmesi).center());
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    QApplication::processEvents();
    SepetSekmesi &sepet = *form.findChild<SepetSekmesi *>();
    SiparisFormu &siparis = *sepet.siparisFormu();
    GridView &sepetGridi = *sepet.grid();
    ASSERT_EQ(sepetGridi.rowCount(), int(sepette.size()));
    // The tab text carries the line count before "=Sepet"; with four lines it reads "4=Sepet".
    EXPECT_EQ(sekmeler->tabText(sepetSekmesi), u"%1=Sepet"_s.arg(sepette.size()));

    // Every line but one goes into the order: the first other line is deselected by its mark.
    for (int i = 0; i < sepetGridi.rowCount(); ++i) {
        // A double click on the SEC cell toggles the mark, so only unmarked lines are clicked and
        // every line ends marked.
        if (sepetGridi.cellValue(i, u"SEC"_s).toInt() != 1)
            ciftTikla(sepetGridi, i, u"SEC"_s);
    }
    int birakilan = -1;
    // The first line that is not the new stock is left out. With at least two earlier lines, one
    // is always found.
    for (int i = 0; i < sepetGridi.rowCount() && birakilan < 0; ++i) {
        if (sepetGridi.cellValue(i, u"STOKNO"_s).toInt() != stokno)
            birakilan = i;
    }
    const int birakilanStok = sepetGridi.cellValue(birakilan, u"STOKNO"_s).toInt();
    ciftTikla(sepetGridi, birakilan, u"SEC"_s);
    EXPECT_EQ(sepetGridi.cellValue(birakilan, u"SEC"_s).toInt(), 0);

    // Delivery, cargo type, company and a message.
    ASSERT_GE(siparis.teslimbox()->Count(), 1);
    ASSERT_GE(siparis.boxkargo()->Count(), 1);
    QTest::mouseClick(siparis.boxkargo()->Dugme(0), Qt::LeftButton);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    QComboBox *kargo = siparis.kargocombo();
    ASSERT_GE(kargo->count(), 2);
    // Down moves one entry, taking index 0 to 1, and the assertion confirms index 1 is selected.
    // The chosen company's text is later compared with the summary and the stored order.
    if (kargo->currentIndex() < 1)
        QTest::keyClick(kargo, Qt::Key_Down);
    ASSERT_EQ(kargo->currentIndex(), 1);
    const QString firma = kargo->currentText();
    // The message is typed through yaz because it holds non-ASCII letters.
    yaz(siparis.aciklamagir(), u"Uçtan uca sipariş"_s);

    // "Gönder", then "Evet" in the confirmation after reading its summary.
    QString ozet;
    // The grand total is read before the send, while the form still shows this order.
    const QString genelToplam = siparis.geneltoplaml()->text();
    // The confirmation handler reads the summary and presses "Evet". It must be in place before
    // "Gönder" is clicked, because the dialog is modal.
    dialoglar.whileShown<TONAYSIP>([&](TONAYSIP &onay) {
        ozet = onay.Label2()->text();
        QTest::mouseClick(onay.Button1(), Qt::LeftButton);
    });
    QTest::mouseClick(siparis.Button1(), Qt::LeftButton);
    ASSERT_TRUE(BackgroundTask::waitForIdle());

    // Exactly one message box is expected: the sent notice for this account.
    EXPECT_EQ(mesajlar.texts(), QStringList { siparisGonderildi(carino) });
    const QStringList ozetSatirlari = ozet.split(u'\n');
    // The summary has seven lines. Indexes 4 to 6 hold the amount, the cargo company and the
    // message, each after a padded label.
    ASSERT_EQ(ozetSatirlari.size(), 7) << ozet.toStdString();
    EXPECT_EQ(ozetSatirlari[4], u"Tutar    : "_s + genelToplam);
    EXPECT_EQ(ozetSatirlari[5], u"Kargo    : "_s + firma);
    EXPECT_EQ(ozetSatirlari[6], u"Açıklama : Uçtan uca sipariş"_s);

    // The server: the order holds every line but the one left, the basket only that one.
    EXPECT_EQ(sunucudakiSepet(carino),
              (std::map<int, double> { { birakilanStok, sepette.at(birakilanStok) } }));
    // The basket keeps only the line left out, with its quantity unchanged.
    const Storage::Database db = veritabani();
    // The newest order of the account is taken by highest IDNO. The join yields the cargo
    // company's name, which must equal the combo text chosen.
    Storage::Statement son = db.prepare(u"SELECT O.IDNO, O.ACIKLAMA, F.ADI FROM SIPARISLER O "
                                        u"JOIN KARGOFIRMALARI F ON F.SIRANO = O.KARGOFIRMANO "
                                        u"WHERE O.CARINO = ? ORDER BY O.IDNO DESC LIMIT 1");
    son.bind(1, carino);
    ASSERT_TRUE(son.step());
    EXPECT_EQ(son.columnText(1), u"Uçtan uca sipariş"_s);
    EXPECT_EQ(son.columnText(2), firma);
    Storage::Statement satirlar
        = db.prepare(u"SELECT STOKNO, MIKTAR FROM SIPARISSATIRLARI WHERE SIPARISNO = ?");
    satirlar.bind(1, son.columnInt(0));
    std::map<int, double> siparisSatirlari;
    while (satirlar.step())
        siparisSatirlari[satirlar.columnInt(0)] = satirlar.columnDouble(1);
    // The expected order lines are the basket as it stood before sending, minus the line left out.
    std::map<int, double> beklenen = sepette;
    beklenen.erase(birakilanStok);
    EXPECT_EQ(siparisSatirlari, beklenen);

    // The window: the basket shows the line left, the message box is empty.
    EXPECT_EQ(sepetGridi.rowCount(), 1);
    EXPECT_EQ(sekmeler->tabText(sepetSekmesi), u"1=Sepet"_s);
    // After sending, the message field is emptied for the next order.
    EXPECT_TRUE(siparis.aciklamagir()->toPlainText().isEmpty());
}

// The same road with the keyboard alone: every key goes to whatever has the focus.
TEST_F(SiparisYoluTesti, ADealerOrdersWithTheKeyboardAlone)
{
    // This test needs window activation as well as exposure, since every key is sent to the widget
    // that has focus.
    TForm1 &form = girisYap(u"DEMO-BAYI-2"_s);
    const int carino = form.sbilgi().CARINO();
    form.resize(1366, 768);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const std::map<int, double> onceki = sunucudakiSepet(carino);
    const auto odak = [] {
        return QApplication::focusWidget();
    };
    // Each key goes to the current focus widget and is followed by a wait, so any load a key
    // starts has finished before the next check.
    const auto tus = [&](int tusKodu, Qt::KeyboardModifiers degistirici = {}) {
        ASSERT_NE(odak(), nullptr);
        QTest::keyClick(odak(), Qt::Key(tusKodu), degistirici);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    };
    // One Tab, and where the focus must land: the form reads left to right.
    const auto tab = [&](QWidget *hedef) {
        tus(Qt::Key_Tab);
        // On failure, the message names the object that received focus, to show where the tab
        // order diverged.
        ASSERT_EQ(odak(), hedef) << "Tab went to " << odak()->objectName().toStdString();
    };

    const auto pencereDugmesi = [&form](const QString &ad) {
        return form.findChild<QPushButton *>(ad);
    };
    // The search field holds focus when the window opens.
    ASSERT_EQ(odak(), form.findChild<QLineEdit *>(u"araedit"_s));
    yaz(odak(), u"fren"_s);
    tus(Qt::Key_Return);
    GridView &stoklar = *form.findChild<StokListesi *>()->grid();
    ASSERT_GT(stoklar.rowCount(), 0);
    // Down from the search field moves focus into the stock grid.
    tus(Qt::Key_Down);
    ASSERT_EQ(odak(), stoklar.tableView());
    // The loop steps down past stocks already in the basket, stopping at the last row. The
    // assertion after it fails if even the last row's stock was already there.
    while (stoklar.currentRow() + 1 < stoklar.rowCount()
           && onceki.contains(stoklar.cellValue(stoklar.currentRow(), u"STOK_STOKNO"_s).toInt()))
        tus(Qt::Key_Down);
    const int stokno = stoklar.cellValue(stoklar.currentRow(), u"STOK_STOKNO"_s).toInt();
    ASSERT_FALSE(onceki.contains(stokno));

    // The quantity window opens with focus on its quantity field, so the typed "4" and Return go
    // there. Return on the grid is what opens the window.
    dialoglar.whileShown<Tstokayarinti>([&](Tstokayarinti &) {
        QTest::keyClicks(odak(), u"4"_s);
        QTest::keyClick(odak(), Qt::Key_Return);
    });
    tus(Qt::Key_Return);
    std::map<int, double> sepette = sunucudakiSepet(carino);
    ASSERT_TRUE(sepette.contains(stokno));
    EXPECT_EQ(sepette.at(stokno), 4);
    // After the quantity window closes, focus returns to the stock grid.
    EXPECT_EQ(odak(), stoklar.tableView());

    // To the basket tab, which loads and takes the keys.
    tus(Qt::Key_Tab, Qt::ControlModifier);
    SepetSekmesi &sepet = *form.findChild<SepetSekmesi *>();
    GridView &satirlar = *sepet.grid();
    ASSERT_TRUE(sepet.isVisible());
    ASSERT_EQ(odak(), satirlar.tableView());
    ASSERT_EQ(satirlar.rowCount(), int(sepette.size()));

    // Every line marked but the first one that is not the new stock.
    int birakilanStok = 0;
    for (int i = 0; i < satirlar.rowCount(); ++i) {
        if (i > 0)
            tus(Qt::Key_Down);
        ASSERT_EQ(satirlar.currentRow(), i);
        const int satirStok = satirlar.cellValue(i, u"STOKNO"_s).toInt();
        // The first line whose stock is not the new one is left out, and every other line ends
        // marked.
        const bool birak = birakilanStok == 0 && satirStok != stokno;
        if (birak)
            birakilanStok = satirStok;
        // Space toggles the mark only when the current state differs from the wanted one. For
        // example, a marked line that must be left out matches (true == true), so it gets one
        // Space and becomes 0.
        if ((satirlar.cellValue(i, u"SEC"_s).toInt() == 1) == birak)
            tus(Qt::Key_Space);
        EXPECT_EQ(satirlar.cellValue(i, u"SEC"_s).toInt(), birak ? 0 : 1);
        EXPECT_EQ(odak(), satirlar.tableView());
    }

    // Delivery stays as offered; cargo type, company and a message by keys.
    SiparisFormu &siparis = *sepet.siparisFormu();
    // The offered delivery mode is recorded to prove that tabbing over it and choosing a cargo
    // type leave it unchanged.
    const int teslim = siparis.teslimbox()->ItemIndex();
    ASSERT_GE(teslim, 0);
    // The tab order runs from the window buttons Button4 and Button5 to the first delivery option,
    // then to the first cargo-type option.
    tab(pencereDugmesi(u"Button4"_s));
    tab(pencereDugmesi(u"Button5"_s));
    tab(siparis.teslimbox()->Dugme(0));
    tab(siparis.boxkargo()->Dugme(0));
    // Space picks the focused first cargo type, which loads the company combo.
    tus(Qt::Key_Space);
    EXPECT_EQ(siparis.boxkargo()->ItemIndex(), 0);
    EXPECT_EQ(siparis.teslimbox()->ItemIndex(), teslim);
    QComboBox *kargo = siparis.kargocombo();
    ASSERT_GE(kargo->count(), 2);
    tab(kargo);
    // Down on the closed, focused combo steps to the next company.
    if (kargo->currentIndex() < 1)
        tus(Qt::Key_Down);
    ASSERT_EQ(kargo->currentIndex(), 1);
    tab(siparis.aciklamagir());
    yaz(odak(), u"Klavyeyle"_s);
    // Tab lands on "Gönder", which the Space press after the handler setup activates.
    tab(siparis.Button1());

    QString onayOdagi;
    // The confirmation opens with focus on Button1, "Evet". Return there accepts it, and the focus
    // name is kept to check afterwards.
    dialoglar.whileShown<TONAYSIP>([&](TONAYSIP &) {
        onayOdagi = odak()->objectName();
        QTest::keyClick(odak(), Qt::Key_Return);
    });
    tus(Qt::Key_Space);
    EXPECT_EQ(onayOdagi, u"Button1"_s) << "\"Evet\" has the focus";
    EXPECT_EQ(mesajlar.texts(), QStringList { siparisGonderildi(carino) });
    EXPECT_EQ(sunucudakiSepet(carino),
              (std::map<int, double> { { birakilanStok, sepette.at(birakilanStok) } }));
    EXPECT_EQ(satirlar.rowCount(), 1);
}

} // namespace

namespace {

// A representative switches to another customer: the header, the basket and its badge follow
// the new customer, and the stock list starts again empty on the current tab.
TEST_F(SiparisYoluTesti, ARepresentativeSwitchesToAnotherCustomer)
{
    // Only a representative session shows the customer switch button.
    TForm1 &form = girisYap(u"DEMO-TEMSILCI-1"_s, 1);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto *musteritus = form.findChild<QPushButton *>(u"musteritus"_s);
    ASSERT_TRUE(musteritus->isVisible());
    auto *araedit = form.findChild<QLineEdit *>(u"araedit"_s);
    QTest::keyClicks(araedit, u"fren"_s);
    QTest::keyClick(araedit, Qt::Key_Return);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    StokListesi &liste = *form.findChild<StokListesi *>();
    ASSERT_GT(liste.grid()->rowCount(), 0);
    // The current tab is moved to index 2, so the test can show that a switch returns to tab 0.
    form.findChild<QTabWidget *>(u"sPageControl1"_s)->setCurrentIndex(2);

    int secilen = 0;
    // The handler runs for every customer selection window. It lists customers and takes the first
    // one, other than account 1, that has a non-empty basket.
    dialoglar.every<Tseccari>([&](Tseccari &pencere) {
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        pencere.CariListele();
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        GridView &cariler = *pencere.grid();
        for (int r = 0; r < cariler.rowCount() && !secilen; ++r) {
            const int carino = cariler.cellValue(r, u"CARINO"_s).toInt();
            if (carino != 1 && !sunucudakiSepet(carino).empty()) {
                cariler.setCurrentRow(r);
                secilen = carino;
            }
        }
        // CariSec is called even if no customer matched. In that case secilen stays 0 and the
        // assertion after the click fails.
        pencere.CariSec();
    });
    musteritus->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    ASSERT_GT(secilen, 0) << "a customer of the representative with a basket";

    EXPECT_EQ(form.sbilgi().CARINO(), secilen);
    const Storage::Database db = veritabani();
    Storage::Statement ad = db.prepare(u"SELECT CARIADI FROM CARILER WHERE CARINO = ?"_s);
    ad.bind(1, secilen);
    ASSERT_TRUE(ad.step());
    // The header label must show the new customer's name as stored in CARILER.
    EXPECT_EQ(form.findChild<QLabel *>(u"cariadilbl"_s)->text(), ad.columnText(0));
    // The basket badge follows the new customer's line count. The stock list and its badge start
    // again at zero.
    EXPECT_EQ(sekmeBasligi(u"ssepet"_s), u"%1=Sepet"_s.arg(sunucudakiSepet(secilen).size()));
    EXPECT_EQ(sekmeBasligi(u"sstoklistesi"_s), u"0=Stok Listesi"_s);
    EXPECT_EQ(liste.grid()->rowCount(), 0);
    EXPECT_EQ(form.findChild<QTabWidget *>(u"sPageControl1"_s)->currentIndex(), 0);
    EXPECT_TRUE(mesajlar.texts().isEmpty()) << mesajlar.texts().join(u" | "_s).toStdString();
}

// "Vazgeç" in "Başka Cari Seç" goes back to the customer in use with the window as it was; with
// the server down the opening says so once.
TEST_F(SiparisYoluTesti, VazgecInTheCustomerSwitchKeepsTheCustomerInUse)
{
    // The same cancel path runs once with the server up and once with it stopped. Each pass logs
    // in afresh and clears the recorded messages.
    for (const bool sunucuDurdu : { false, true }) {
        SCOPED_TRACE(sunucuDurdu ? "server stopped" : "server running");
        mesajlar.clear();
        TForm1 &form = girisYap(u"DEMO-TEMSILCI-1"_s, 1);
        // The recorder's exit count is taken after login, so cancelling can be checked to add
        // none.
        const qsizetype bitisler = dialoglar.exits().size();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto *araedit = form.findChild<QLineEdit *>(u"araedit"_s);
        QTest::keyClicks(araedit, u"fren"_s);
        QTest::keyClick(araedit, Qt::Key_Return);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        StokListesi &liste = *form.findChild<StokListesi *>();
        const int stoklar = liste.grid()->rowCount();
        ASSERT_GT(stoklar, 0);
        auto *sekmeler = form.findChild<QTabWidget *>(u"sPageControl1"_s);
        sekmeler->setCurrentIndex(2);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        const QString cariAdi = form.findChild<QLabel *>(u"cariadilbl"_s)->text();
        const QString stokRozeti = sekmeBasligi(u"sstoklistesi"_s);
        const QString sepetRozeti = sekmeBasligi(u"ssepet"_s);
        // Messages from the setup are discarded, so only those from the switch attempt are
        // counted.
        mesajlar.clear();

        // The port is kept so the server can be started again on it after the stopped pass.
        const int port = m_sunucu->port();
        if (sunucuDurdu)
            m_sunucu->stop();
        dialoglar.every<Tseccari>([&](Tseccari &pencere) {
            EXPECT_TRUE(BackgroundTask::waitForIdle());
            // Button2, "Vazgeç", closes the selection without choosing a customer.
            pencere.findChild<QPushButton *>(u"Button2"_s)->click();
        });
        form.findChild<QPushButton *>(u"musteritus"_s)->click();
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        if (sunucuDurdu)
            m_sunucu->start(port);

        EXPECT_EQ(dialoglar.exits().size(), bitisler);
        // With the server stopped, exactly one connection failure message is told. With it
        // running, none is.
        EXPECT_EQ(mesajlar.told(),
                  sunucuDurdu ? QStringList { u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s }
                              : QStringList());
        // Account 1 stays in use, and the label, stock list, badges and current tab all stay as
        // they were before the attempt.
        EXPECT_EQ(form.sbilgi().CARINO(), 1);
        EXPECT_EQ(form.findChild<QLabel *>(u"cariadilbl"_s)->text(), cariAdi);
        EXPECT_EQ(liste.grid()->rowCount(), stoklar);
        EXPECT_EQ(sekmeBasligi(u"sstoklistesi"_s), stokRozeti);
        EXPECT_EQ(sekmeBasligi(u"ssepet"_s), sepetRozeti);
        EXPECT_EQ(sekmeler->currentIndex(), 2);
    }
}

// A representative logs in, finds one of its customers by name in the customer selection, picks
// it, adds a stock to that customer's basket and sends the order: the order is the customer's,
// given by the representative.
TEST_F(SiparisYoluTesti, ARepresentativePicksACustomerAndOrdersForIt)
{
    int carino = 0;
    QString cariAdi;
    {
        const Storage::Database db = veritabani();
        // The newest active customer belonging to user TEMSILCI1 is taken from the database, so
        // the test depends on no fixed customer number.
        Storage::Statement aday = db.prepare(
            u"SELECT C.CARINO, C.CARIADI FROM CARILER C JOIN KULLANICILAR U ON U.SATICINO = "
            u"C.SATICINO WHERE U.ADI = 'TEMSILCI1' AND C.AKTIF = 1 ORDER BY C.CARINO DESC "
            u"LIMIT 1"_s);
        ASSERT_TRUE(aday.step());
        carino = aday.columnInt(0);
        cariAdi = aday.columnText(1);
    }

    // The login as the login window does it for a representative: the session, then the
    // customer selection on the main window's connection.
    m_form = std::make_unique<TForm1>();
    m_form->setBaglantiBeklemesi([](int) {});
    // The login window's handler copies the representative's session and opens the customer
    // selection on the login connection. It returns that window's result, as the login would.
    dialoglar.every<Tgirisform>([&](Tgirisform &giris) {
        TSonucBilgisi &bilgi = *giris.Bilgim;
        bilgi.Kopyala(*oturum(u"DEMO-TEMSILCI-1"_s, 0));
        bilgi.SetDisip(u"122"_s);
        ServerAccess erisim(*giris.bagim, bilgi);
        Tseccari secim(erisim, bilgi);
        secim.show();
        // The name is typed in lower case, so the search must find the customer regardless of
        // letter case.
        yaz(secim.NEdit1(), cariAdi.toLower());
        QTest::keyClick(secim.NEdit1(), Qt::Key_Return);
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        GridView &cariler = *secim.grid();
        // The row with the wanted customer number is made current before Button1 confirms the
        // selection.
        for (int r = 0; r < cariler.rowCount(); ++r) {
            if (cariler.cellValue(r, u"CARINO"_s).toInt() == carino)
                cariler.setCurrentRow(r);
        }
        QTest::mouseClick(secim.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
        return secim.result();
    });
    // Host and port point the main window at the test server before OturumaGoreAyarla runs the
    // login, which opens the login window handled above.
    m_form->bagc().Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    m_form->bagc().Params().SetValues(u"Port"_s, QString::number(m_sunucu->port()));
    m_form->OturumaGoreAyarla();
    TForm1 &form = *m_form;
    ASSERT_EQ(form.sbilgi().CARINO(), carino);
    form.resize(1366, 768);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // A stock into the customer's basket.
    auto *araedit = form.findChild<QLineEdit *>(u"araedit"_s);
    QTest::keyClicks(araedit, u"fren"_s);
    QTest::keyClick(araedit, Qt::Key_Return);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    GridView &stoklar = *form.findChild<StokListesi *>()->grid();
    // The basket is read only after login, because the customer is known only then. Only stocks
    // not yet in it are candidates.
    const std::map<int, double> onceki = sunucudakiSepet(carino);
    int satir = 0;
    while (satir < stoklar.rowCount()
           && onceki.contains(int(stoklar.cellValue(satir, u"STOK_STOKNO"_s).toInt())))
        ++satir;
    ASSERT_LT(satir, stoklar.rowCount());
    const int stokno = stoklar.cellValue(satir, u"STOK_STOKNO"_s).toInt();
    dialoglar.whileShown<Tstokayarinti>([&](Tstokayarinti &p) {
        QTest::keyClick(p.adet(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(p.adet(), u"2"_s);
        QTest::keyClick(p.adet(), Qt::Key_Return);
    });
    ciftTikla(stoklar, satir, u"ADI"_s);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    const std::map<int, double> sepette = sunucudakiSepet(carino);
    ASSERT_TRUE(sepette.contains(stokno));

    // The basket tab, every line marked, a cargo, "Gönder" and "Evet".
    auto *sekmeler = form.findChild<QTabWidget *>(u"sPageControl1"_s);
    // The basket tab is switched directly here, since this test checks the order's owner rather
    // than the tab gesture.
    sekmeler->setCurrentWidget(form.findChild<QWidget *>(u"ssepet"_s));
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    SepetSekmesi &sepet = *form.findChild<SepetSekmesi *>();
    GridView &sepetGridi = *sepet.grid();
    ASSERT_EQ(sepetGridi.rowCount(), int(sepette.size()));
    for (int i = 0; i < sepetGridi.rowCount(); ++i) {
        if (sepetGridi.cellValue(i, u"SEC"_s).toInt() != 1)
            ciftTikla(sepetGridi, i, u"SEC"_s);
    }
    SiparisFormu &siparis = *sepet.siparisFormu();
    QTest::mouseClick(siparis.boxkargo()->Dugme(0), Qt::LeftButton);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    // The second cargo company is set directly when the combo is not already past its first entry.
    if (siparis.kargocombo()->currentIndex() < 1)
        siparis.kargocombo()->setCurrentIndex(1);
    dialoglar.whileShown<TONAYSIP>(
        [&](TONAYSIP &onay) { QTest::mouseClick(onay.Button1(), Qt::LeftButton); });
    QTest::mouseClick(siparis.Button1(), Qt::LeftButton);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(mesajlar.texts(), QStringList { siparisGonderildi(carino) });

    // The server holds the order under the customer, given by the representative.
    const Storage::Database db = veritabani();
    // The newest order of the customer is joined to KULLANICILAR through VERENIDNO, so the name
    // read is that of the user who gave it.
    Storage::Statement son = db.prepare(
        u"SELECT O.IDNO, U.ADI, O.VEREN FROM SIPARISLER O JOIN KULLANICILAR U "
        u"ON U.SIRANO = O.VERENIDNO WHERE O.CARINO = ? ORDER BY O.IDNO DESC LIMIT 1"_s);
    son.bind(1, carino);
    ASSERT_TRUE(son.step());
    EXPECT_EQ(son.columnText(1), u"TEMSILCI1"_s);
    Storage::Statement satirlar
        = db.prepare(u"SELECT STOKNO, MIKTAR FROM SIPARISSATIRLARI WHERE SIPARISNO = ?"_s);
    satirlar.bind(1, son.columnInt(0));
    std::map<int, double> siparisSatirlari;
    while (satirlar.step())
        siparisSatirlari[satirlar.columnInt(0)] = satirlar.columnDouble(1);
    // With every line marked, the order holds the whole basket and the basket is left empty.
    EXPECT_EQ(siparisSatirlari, sepette);
    EXPECT_TRUE(sunucudakiSepet(carino).empty());
}

} // namespace
