/*
 * Runs the balances window: a grid over m_bakiyesepet filled from BakiyelerVer2, the totals of
 * what is still open under it, and the footer of the focused line's order. BakiyeAlalim reads the
 * list through m_cagiran, swaps the data in, recomputes the totals from KALAN and puts the focus
 * back on the same SIRANO. The popup's actions take the focused line through odaktakiSatir,
 * confirm or open a dialog, and hand a proxy call to degistir, which reads the list again
 * afterwards. Focus changes start footer reads on the separate m_dipCagiran, collapsed so that
 * only the latest order is read.
 */
#include "orders/bakiyesiparisler.h"

#include "common/mesaj.h"
#include "common/parabicimi.h"
#include "common/sepettoplamlari.h"
#include "common/serveraccess.h"
#include "orders/evrakparcalari.h"
#include "orders/fiyatdegistir.h"
#include "platform/core/money.h"
#include "platform/remote/dbxcommand.h"
#include "platform/widgets/application.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/dialogseam.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "ui/artwork.h"
#include "ui/durumaciklamasi.h"
#include "ui/excelkaydet.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Above this screen width the columns share the grid's width by their tags; below it each is as
// wide as its contents.
constexpr int oranlamaEkranGenisligi = 1152;

// The balances as the server sends them, checked whole before they replace the list.
void bakiyeleriOku(CallScope &c, ClientDataSet &hedef)
{
    // A null reader is a bad answer, not an empty list.
    DbxReader *okuyucu = c.proxy.BakiyelerVer2(c.carino());
    if (!okuyucu)
        throw Error(u"BakiyelerVer2 bakiyelerin listesini döndürmedi."_s, Error::Kind::BadAnswer);
    hedef.CopyFromReader(*okuyucu);
    // Each named field must be present or the whole answer is refused. The caller swaps the new
    // dataset in only on success, so a refused answer never reaches the grid.
    for (const QString &alan :
         { u"IDNO"_s, u"SIRANO"_s, u"STOKHAR_NO"_s, u"STOK_STOKNO"_s, u"MIKTAR"_s, u"KALAN"_s,
           u"TUTAR"_s, u"INDIRIMTUTAR"_s, u"BARKOD"_s }) {
        if (!hedef.FindField(alan))
            throw Error(u"BakiyelerVer2 listesinde %1 alanı yok."_s.arg(alan),
                        Error::Kind::BadAnswer);
    }
    // Applied only to a list that passed the field check.
    ParaBicimiUygula(hedef);
}

// What is still open of each line: the amounts of the quantity left (KALAN), priced by the money
// rule as a line of that quantity is. The totals under the list are those of what it lists, not
// of the orders the lines came from.
void acikKisimlar(const ClientDataSet &bakiyeler, ClientDataSet &acik)
{
    // The order matters: Fields(0) to Fields(3) below are written in this order.
    const QString alanlar[] = { u"TUTAR"_s, u"INDIRIMTUTAR"_s, u"NETTUTAR"_s, u"VERGITUTARI"_s };
    std::vector<FieldDef> tanimlar;
    for (const QString &ad : alanlar)
        tanimlar.push_back({ ad, FieldType::Float });
    // Created before the check on bakiyeler, so callers get the four columns even when the
    // balances are closed, just with no rows.
    acik.CreateDataSet(tanimlar);
    if (!bakiyeler.Active())
        return;
    // Column indexes are looked up once, not once per row.
    const auto sutun = [&bakiyeler](const QString &ad) {
        return bakiyeler.FieldByName(ad)->Index();
    };
    const int kalan = sutun(u"KALAN"_s);
    const int fiyat = sutun(u"BIRIMFIYAT"_s);
    const int kdv = sutun(u"KDV"_s);
    const int oranlar[] = { sutun(u"INDIRIMORANI1"_s), sutun(u"INDIRIMORANI2"_s),
                            sutun(u"INDIRIMORANI3"_s), sutun(u"INDIRIMORANI4"_s) };
    for (int satir = 0; satir < bakiyeler.RecordCount(); ++satir) {
        const auto deger = [&](int s) {
            return bakiyeler.value(satir, s).toDouble();
        };
        // Priced on KALAN rather than MIKTAR: a line of 10 ordered with 3 left counts here as a
        // line of 3 at the same price, discounts and VAT.
        const Money::LineAmounts a = Money::lineAmounts(
            deger(kalan), deger(fiyat),
            { deger(oranlar[0]), deger(oranlar[1]), deger(oranlar[2]), deger(oranlar[3]) },
            deger(kdv));
        acik.Append();
        acik.Fields(0)->SetAsFloat(a.gross);
        acik.Fields(1)->SetAsFloat(a.discount);
        acik.Fields(2)->SetAsFloat(a.net);
        acik.Fields(3)->SetAsFloat(a.vat);
        acik.Post();
    }
}

} // namespace

Tbakiyesiparisler::Tbakiyesiparisler(const ServerAccess &sunucu, Yer yer, QWidget *animasyon,
                                     QWidget *parent)
    : QDialog(parent)
    , m_cagiran(sunucu, this)
    , m_dipCagiran(sunucu, this)
    , m_yer(yer)
    , m_musteriTipi(m_cagiran.musteriTipi())
    , m_animasyon(animasyon)
{
    setObjectName(u"bakiyesiparisler"_s);
    setWindowTitle(u"Bakiye Siparişler"_s);
    // In the tab the dialog becomes a plain child widget instead of a top-level window.
    if (m_yer == Yer::Sekme)
        setWindowFlags(Qt::Widget);
    auto *dikey = new QVBoxLayout(this);

    m_grid = bakiyeGridi(this, u"cxGridDBTableView1"_s);
    m_bakiyeDataSource1 = std::make_unique<DataSource>(&m_bakiyesepet);
    m_grid->setDataSource(m_bakiyeDataSource1.get());
    m_grid->installEventFilter(this);
    dikey->addWidget(m_grid, 1);

    // In the tab the main window's legend is on screen already.
    auto *aciklama = new QHBoxLayout;
    if (m_yer != Yer::Sekme)
        aciklama->addWidget(new DurumAciklamasi(this), 1);
    else
        aciklama->addStretch(1);
    // When the opener gave no animation, the window's own gif takes its place, and both locks
    // below use it.
    if (!m_animasyon) {
        GifAnimator *gif = loadingAnimation(this, u"gifbakiye"_s);
        aciklama->addWidget(gif);
        m_animasyon = gif;
    }
    dikey->addLayout(aciklama);

    m_alt = new SiparisAlti(this);
    dikey->addWidget(m_alt);
    // Button1 closes the dialog, which means nothing when it is embedded in the tab.
    m_alt->Button1->setVisible(m_yer != Yer::Sekme);
    connect(m_alt->Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_alt->Button2, &QPushButton::clicked, this, [this] { ExcelKaydet(this, *m_grid); });
    // List calls hold the grid and the export button. Footer reads hold no widgets and only share
    // the animation, so they never block the list.
    m_cagiran.setLock(CallLock({ m_grid, m_alt->Button2 }, m_animasyon));
    m_dipCagiran.setLock(CallLock({}, m_animasyon));

    // menuKur must come first: kullaniciTipineGore sets m_F1's visibility.
    menuKur();
    kullaniciTipineGore();
    connect(m_grid, &GridView::currentRowChanged, this,
            &Tbakiyesiparisler::cxGridDBTableView1FocusedRecordChanged);
    connect(m_grid, &GridView::contextMenuRequested, this,
            [this](int, const QPoint &nokta) { m_popup->popup(nokta); });
    setFocusProxy(m_grid->tableView());
}

Tbakiyesiparisler::~Tbakiyesiparisler()
{
    m_grid->setDataSource(nullptr);
}

void Tbakiyesiparisler::menuKur()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(u"PopupMenu1"_s);
    QAction *sil = m_popup->addAction(u"Bakiyeyi Sil"_s);
    sil->setObjectName(u"B1"_s);
    connect(sil, &QAction::triggered, this, &Tbakiyesiparisler::B1Click);
    m_popup->addSeparator();
    QAction *degistir = m_popup->addAction(u"Bakiye Değiştir"_s);
    degistir->setObjectName(u"B2"_s);
    connect(degistir, &QAction::triggered, this, &Tbakiyesiparisler::B2Click);
    m_popup->addSeparator();
    m_F1 = m_popup->addAction(u"Fiyat Değiştir"_s);
    m_F1->setObjectName(u"F1"_s);
    connect(m_F1, &QAction::triggered, this, &Tbakiyesiparisler::F1Click);
    m_popup->addSeparator();
    QAction *excel = m_popup->addAction(u"Excel'e Aktar"_s);
    excel->setObjectName(u"ExcelAktar"_s);
    connect(excel, &QAction::triggered, this, [this] { ExcelKaydet(this, *m_grid); });
}

void Tbakiyesiparisler::kullaniciTipineGore()
{
    // Kinds 1 and 2 get ELDEKI; only kind 2 gets ILKFIYAT and the price action.
    const bool temsilci = m_musteriTipi == 1 || m_musteriTipi == 2;
    const auto ac = [this](const QString &alan, bool acik) {
        // ac only ever opens a column; a false flag leaves the grid's own setting alone.
        if (!acik)
            return;
        m_grid->setColumnShown(alan, true);
        m_grid->setColumnCustomizable(alan, true);
    };
    ac(u"ILKFIYAT"_s, m_musteriTipi == 2);
    m_F1->setVisible(m_musteriTipi == 2);
    ac(u"ELDEKI"_s, temsilci);
    // In the account's own window these two columns stay as the grid set them.
    if (m_yer != Yer::Pencere) {
        ac(u"ALINANSIPARIS"_s, temsilci);
        ac(u"VERILENSIPARIS"_s, temsilci);
    }
    // Kind 3 loses DURUM and cannot bring it back through customisation.
    if (m_musteriTipi == 3) {
        m_grid->setColumnShown(u"DURUM"_s, false);
        m_grid->setColumnCustomizable(u"DURUM"_s, false);
    }
}

void Tbakiyesiparisler::BakiyeAlalim(ServerCall::Done sonra, ServerCall::Messages mesajlar)
{
    // The focus is remembered by SIRANO, not by row index, since the rows are replaced and may
    // shift.
    const int satir = m_grid->currentRow();
    const QVariant odak = satir >= 0 ? m_grid->cellValue(satir, u"SIRANO"_s) : QVariant();
    m_cagiran.run(
        [](CallScope &c) {
            // A fresh dataset is filled in the background, so the shown list is untouched until
            // the call ends.
            auto yeni = std::make_unique<ClientDataSet>();
            bakiyeleriOku(c, *yeni);
            return yeni;
        },
        [this, odak, sonra = std::move(sonra)](const CallOutcome &sonuc,
                                               std::unique_ptr<ClientDataSet> yeni) {
            m_grid->beginUpdate();
            // A failed read empties the list rather than leave stale rows standing.
            if (sonuc.ok())
                m_bakiyesepet.SetData(std::move(*yeni));
            else
                m_bakiyesepet.Close();
            m_grid->endUpdate();
            if (sonuc.ok()) {
                ClientDataSet acik;
                acikKisimlar(m_bakiyesepet, acik);
                m_toplamlar = SiparisToplamlariniHesapla(acik);
                m_alt->toplamlariYaz(acik);
                // The line that had the focus keeps it while it is still open.
                for (int r = 0; odak.isValid() && r < m_grid->rowCount(); ++r) {
                    if (m_grid->cellValue(r, u"SIRANO"_s) == odak) {
                        m_grid->setCurrentRow(r);
                        break;
                    }
                }
            } else {
                m_toplamlar = {};
                m_alt->toplamlariTemizle();
            }
            // The columns are fitted again after every read, since bestFit depends on the new
            // contents.
            cxGrid2Resize();
            // The signal comes before `sonra`, and both run on success and on failure.
            Q_EMIT bakiyelerOkundu(sonuc.ok());
            if (sonra)
                sonra(sonuc);
        },
        mesajlar);
}

void Tbakiyesiparisler::Goster()
{
    if (const QScreen *ekran = parentWidget() ? parentWidget()->screen() : screen()) {
        const QRect alan = ekran->geometry();
        resize(alan.width() - 100, alan.height() - 150);
    }
}

bool Tbakiyesiparisler::odaktakiSatir(BakiyeSatiri &s) const
{
    const int r = m_grid->currentRow();
    // The actions do nothing while a list call runs or when no line is focused.
    if (r < 0 || calisiyor())
        return false;
    const auto deger = [&](const char16_t *alan) {
        return m_grid->cellValue(r, QString::fromUtf16(alan));
    };
    s.stokno = deger(u"STOK_STOKNO").toInt();
    s.sirano = deger(u"SIRANO").toInt();
    s.stokharNo = deger(u"STOKHAR_NO").toInt();
    s.miktar = deger(u"MIKTAR").toDouble();
    s.kalan = deger(u"KALAN").toDouble();
    s.teslimEdilen = deger(u"TESLIMEDILEN").toDouble();
    s.eldeki = deger(u"ELDEKI").toDouble();
    s.birimFiyat = deger(u"BIRIMFIYAT").toDouble();
    s.indirimOrani1 = deger(u"INDIRIMORANI1").toDouble();
    s.barkod = deger(u"BARKOD").toString();
    s.aciklama = deger(u"ACIKLAMA").toString();
    s.finishkod = deger(u"FINISHKOD").toString();
    s.marka = deger(u"MARKA").toString();
    s.model = deger(u"MODEL").toString();
    return true;
}

void Tbakiyesiparisler::degistir(ServerCall::Work is, const QString &basari)
{
    m_cagiran.run(
        std::move(is),
        [this, basari](const CallOutcome &sonuc) {
            // The list is read again whatever happened: a refusal often means the list was
            // stale, and another failure may have come after the server made the change. After
            // a failure it is read quietly, the one message already said.
            BakiyeAlalim(
                [sonuc, basari](const CallOutcome &) {
                    // The message follows the reload whatever its outcome, but only for a change
                    // that succeeded. B1Click passes an empty text, so a deletion says nothing.
                    if (sonuc.ok() && !basari.isEmpty())
                        MesajGoster(basari, mtInformation, buttonSet({ mbOK }), mbOK);
                },
                sonuc.ok() ? ServerCall::Messages::Show : ServerCall::Messages::Quiet);
        },
        ServerCall::Messages::Show);
}

void Tbakiyesiparisler::B1Click()
{
    BakiyeSatiri s;
    if (!odaktakiSatir(s))
        return;
    // Deleting defaults to No, while the change below defaults to Yes.
    if (MesajGoster(u"Sipariş Bakiyesini Silmek İstiyor musunuz ?"_s, mtConfirmation,
                    buttonSet({ mbYes, mbNo }), mbNo)
        != mrYes)
        return;
    degistir(
        [s](CallScope &c) {
            // `s` is captured by value, so the call uses the line as it stood when the action was
            // chosen.
            c.proxy.BakiyeDuzenle(c.sessionCopy(), s.stokno, s.sirano, s.stokharNo, s.miktar,
                                  s.kalan, s.barkod);
        },
        QString());
}

void Tbakiyesiparisler::B2Click()
{
    BakiyeSatiri s;
    if (!odaktakiSatir(s))
        return;
    if (MesajGoster(u"Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"_s, mtConfirmation,
                    buttonSet({ mbYes, mbNo }), mbYes)
        != mrYes)
        return;
    Tbakiyedegistir pencere(this);
    pencere.Doldur(s, m_musteriTipi == 1 || m_musteriTipi == 2);
    if (DialogSeam::runModal(pencere) != QDialog::Accepted)
        return;
    // The same quantity is passed in both quantity arguments.
    const int adet = pencere.adet()->value();
    degistir(
        [s, adet](CallScope &c) {
            c.proxy.BakiyeDegistir(c.sessionCopy(), s.stokno, s.sirano, s.stokharNo, adet, adet,
                                   s.barkod);
        },
        u"Bakiye Değiştirildi !"_s);
}

void Tbakiyesiparisler::F1Click()
{
    BakiyeSatiri s;
    // The kind is checked again because F1Click is public and can be called without the menu.
    if (m_musteriTipi != 2 || !odaktakiSatir(s))
        return;
    Tfiyatdegistir pencere(this);
    pencere.Doldur(s.birimFiyat, s.indirimOrani1);
    if (DialogSeam::runModal(pencere) != QDialog::Accepted)
        return;
    const double fiyat = pencere.fiyat()->value();
    const double iskonto = pencere.iskonto()->value();
    degistir(
        [s, fiyat, iskonto](CallScope &c) {
            c.proxy.BakiyeFiyatDegistir(c.sessionCopy(), 0, s.sirano, s.stokharNo, s.miktar,
                                        s.miktar, s.barkod, fiyat, iskonto);
        },
        u"Fiyat Değiştirildi !"_s);
}

void Tbakiyesiparisler::cxGridDBTableView1FocusedRecordChanged(int satir)
{
    // -1 when the grid has no current row.
    if (satir < 0)
        return;
    const int idno = m_grid->cellValue(satir, u"IDNO"_s).toInt();
    // Moving between lines of the same order keeps its footer without another read.
    if (idno == m_dipIdno)
        return;
    m_dipIdno = idno;
    // While a read runs, the new m_dipIdno is left for that read to notice when it ends.
    if (!m_dipCagiran.busy())
        dipOku();
}

void Tbakiyesiparisler::dipOku()
{
    // One footer read at a time; when the focus has moved on meanwhile, the order it is on now
    // is read next, so running down the list sends no queue of calls.
    const int idno = m_dipIdno;
    m_dipCagiran.run(
        [idno](CallScope &c) {
            std::unique_ptr<TSiparisDipAyrinti> dip;
            if (const TSiparisDipAyrinti *d = c.proxy.SiparisAytintisiDip(0, idno)) {
                dip = std::make_unique<TSiparisDipAyrinti>();
                dip->Kopyala(*d);
            }
            return dip;
        },
        [this, idno](const CallOutcome &sonuc, std::unique_ptr<TSiparisDipAyrinti> dip) {
            // If the focus went from order 5 to 7 to 9 while 5 was read, m_dipIdno is 9 here, so
            // one read of 9 follows and 7 is never read.
            if (idno != m_dipIdno) {
                dipOku();
                return;
            }
            // The footer is the focused order's or none: another order's would mislead.
            if (sonuc.ok() && dip) {
                m_alt->dipYaz(*dip, false);
            } else {
                m_alt->dipTemizle();
                // Resetting to 0 lets a later focus on the same order read it again instead of
                // being skipped as already shown.
                m_dipIdno = 0;
            }
        },
        ServerCall::Messages::Quiet);
}

bool Tbakiyesiparisler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::Resize)
        cxGrid2Resize();
    return QDialog::eventFilter(watched, event);
}

void Tbakiyesiparisler::cxGrid2Resize()
{
    const QScreen *ekran = screen();
    // The screen's width decides, not the grid's: on a 1280-wide screen the columns are
    // proportioned, on a 1024-wide one each is fitted to its contents.
    if (ekran && ekran->geometry().width() > oranlamaEkranGenisligi)
        m_grid->KolonlariOranla(m_grid->width());
    else
        m_grid->bestFit();
}
