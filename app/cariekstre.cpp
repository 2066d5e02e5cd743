/*
 * Shows the account statement and opens the documents behind its rows. On each show, a TabLoader
 * reads the statement on a worker through ekstreyiOku. That function checks the needed fields,
 * computes the running balances, formats the money columns and only then swaps the data into
 * EKSTRE, which the grid shows through DataSource_EKSTRE; the columns are then fitted. A row's
 * document is located by its type name and IDNO and read through a ServerCaller whose lock covers
 * the grid. It is then shown in a modal invoice or collection window. Sorting stays off because
 * each balance depends on the rows before it.
 */
#include "app/cariekstre.h"

#include "app/tabcontext.h"
#include "app/tabloader.h"
#include "common/parabicimi.h"
#include "common/serveraccess.h"
#include "common/servercall.h"
#include "orders/evrakfatura.h"
#include "orders/evraktahsilat.h"
#include "platform/core/error.h"
#include "platform/remote/dbxcommand.h"
#include "platform/widgets/application.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/dialogseam.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "ui/excelkaydet.h"

#include <QAction>
#include <QMenu>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// CARINO and IDNO stay hidden and out of the column chooser. H1Click reads IDNO to fetch a row's
// document, and BakiyeHesapla fills D with the side letter.
const GridColumn ekstreKolonlari[] = {
    { .field = u"CARINO"_s, .shown = false, .customizable = false },
    { .field = u"TARIH"_s, .caption = u"Tarih"_s, .kind = ColumnKind::Date },
    { .field = u"TURADI"_s, .caption = u"Tür Adı"_s },
    { .field = u"EVRAK"_s, .caption = u"Evrak No"_s },
    { .field = u"BORC"_s, .caption = u"Borç"_s, .kind = ColumnKind::Money },
    { .field = u"ALACAK"_s, .caption = u"Alacak"_s, .kind = ColumnKind::Money },
    { .field = u"KUR"_s, .caption = u"Kur"_s },
    { .field = u"BAKIYE"_s, .caption = u"Bakiye"_s, .kind = ColumnKind::Money },
    { .field = u"D"_s, .alignment = Qt::AlignHCenter | Qt::AlignVCenter },
    { .field = u"IDNO"_s, .shown = false, .customizable = false },
    { .field = u"ACIKLAMA"_s, .caption = u"Açıklama"_s },
};

// The statement as the server sends it, with its balances: read whole and computed on the worker
// before it replaces the shown one.
void ekstreyiOku(CallScope &c, ClientDataSet &hedef)
{
    // A null reader is reported as a bad answer rather than shown as an empty statement.
    DbxReader *okuyucu = c.proxy.CariEkstreVer(c.carino());
    if (!okuyucu)
        throw Error(u"CariEkstreVer hesap hareketlerini döndürmedi."_s, Error::Kind::BadAnswer);
    ClientDataSet ekstre;
    ekstre.CopyFromReader(*okuyucu);
    // BakiyeHesapla calls FieldByName on these four fields, so each is checked first. A missing
    // one aborts the read with an error that names it.
    for (const QString &alan : { u"BORC"_s, u"ALACAK"_s, u"BAKIYE"_s, u"D"_s }) {
        if (!ekstre.FindField(alan))
            throw Error(u"CariEkstreVer listesinde %1 alanı yok."_s.arg(alan),
                        Error::Kind::BadAnswer);
    }
    CariEkstre::BakiyeHesapla(ekstre);
    ParaBicimiUygula(ekstre);
    // The shown statement is replaced only after every step above has succeeded; a throw leaves it
    // as it was.
    hedef.SetData(std::move(ekstre));
}

} // namespace

// Both tests are case-sensitive: "tahsilat" gives 0 and "Satış Faturası" gives 2. The exact names
// are tested before the substring.
int EvrakTuruBul(const QString &turAdi)
{
    if (turAdi == u"Tediye"_s || turAdi == u"Tahsilat"_s)
        return 1;
    if (turAdi.contains(u"Fatura"_s, Qt::CaseSensitive))
        return 2;
    return 0;
}

CariEkstre::CariEkstre(TabContext &sekme)
    : QWidget(sekme.sayfa())
    , m_sekme(sekme)
    , m_cagiran(sekme.sunucu(), this)
{
    setObjectName(u"cxGrid5"_s);
    m_grid = sekmeGridiKur(sekme, this, u"cxGridDBTableView4"_s, ekstreKolonlari);
    // The rows keep the order their balance was computed in.
    m_grid->setSortingEnabled(false);
    QFont yazi = m_grid->font();
    yazi.setPointSize(11);
    m_grid->setFont(yazi);
    // Debit and credit are totalled in the footer. BAKIYE has no total, since a sum of running
    // balances is not a balance.
    m_grid->setFooterSummaries({ { SummaryKind::Sum, u"BORC"_s, {}, ParaBicimi },
                                 { SummaryKind::Sum, u"ALACAK"_s, {}, ParaBicimi } });
    DataSource_EKSTRE = std::make_unique<DataSource>(&EKSTRE);
    m_grid->setDataSource(DataSource_EKSTRE.get());

    // While a document is being read, the grid is locked and the tab's animation runs.
    m_cagiran.setLock(CallLock({ m_grid }, sekme.animasyon()));
    m_yukleyici = std::make_unique<TabLoader>(
        sekme.sunucu(), this,
        TabLoader::Parts { sekme.animasyon(), m_grid, m_grid, DataSource_EKSTRE.get() });

    m_popekstre = new QMenu(this);
    m_popekstre->setObjectName(u"popekstre"_s);
    QAction *h1 = m_popekstre->addAction(u"Hareket İncele"_s);
    h1->setObjectName(u"H1"_s);
    connect(h1, &QAction::triggered, this, &CariEkstre::H1Click);
    m_popekstre->addSeparator();
    QAction *excel = m_popekstre->addAction(u"Excel'e Aktar"_s);
    excel->setObjectName(u"ExcelAktar"_s);
    connect(excel, &QAction::triggered, this, [this] { ExcelKaydet(this, *m_grid); });
    connect(m_grid, &GridView::contextMenuRequested, this,
            [this](int, const QPoint &yer) { m_popekstre->popup(yer); });
    connect(m_grid, &GridView::rowDoubleClicked, this, &CariEkstre::H1Click);
    connect(m_grid, &GridView::enterPressed, this, &CariEkstre::H1Click);
    connect(&sekme, &TabContext::gosterildi, this, &CariEkstre::sccariekstreShow);
}

CariEkstre::~CariEkstre()
{
    // QWidget deletes the child grid only after the members DataSource_EKSTRE and EKSTRE are
    // destroyed, so the grid is detached from its source first.
    m_grid->setDataSource(nullptr);
}

void CariEkstre::H1Click()
{
    const int satir = m_grid->currentRow();
    // Nothing opens without a current row, or while the statement is still being read and its rows
    // may be replaced.
    if (satir < 0 || m_yukleyici->isRunning())
        return;
    const int tur = EvrakTuruBul(m_grid->cellValue(satir, u"TURADI"_s).toString());
    const int idno = m_grid->cellValue(satir, u"IDNO"_s).toInt();
    // Rows of any other type have no document window.
    if (tur == 0)
        return;

    // Every part of a document is read before its window opens, so that a window never shows a
    // document half.
    struct Evrak
    {
        ClientDataSet satirlar;
        ClientDataSet toplamlar;
        int sirano = 0;
    };
    // Shared by both branches: a null reader becomes a BadAnswer naming the server method that
    // returned it.
    const auto tablo = [](DbxReader *okuyucu, ClientDataSet &hedef, const QString &yontem) {
        if (!okuyucu)
            throw Error(u"%1 belgenin bilgilerini döndürmedi."_s.arg(yontem),
                        Error::Kind::BadAnswer);
        hedef.CopyFromReader(*okuyucu);
    };
    // Every read runs in the work function, and the window opens only in the completion. A failure
    // in any read therefore leaves no window at all.
    m_cagiran.run(
        [tur, idno, tablo](CallScope &c) {
            auto evrak = std::make_unique<Evrak>();
            if (tur == 2) {
                tablo(c.proxy.FaturaGetir(c.carino(), idno), evrak->satirlar, u"FaturaGetir"_s);
                tablo(c.proxy.FaturaAltGetir(idno), evrak->toplamlar, u"FaturaAltGetir"_s);
            } else {
                tablo(c.proxy.Tahsilat(idno), evrak->satirlar, u"Tahsilat"_s);
                // A collection also carries the number SanalposSiranoVer returns for the same
                // IDNO.
                evrak->sirano = c.proxy.SanalposSiranoVer(idno);
            }
            return evrak;
        },
        [this, tur](const CallOutcome &sonuc, std::unique_ptr<Evrak> evrak) {
            // A failed call opens nothing.
            if (!sonuc.ok())
                return;
            if (tur == 2) {
                // The window lives on the stack for its modal run and is destroyed once it closes.
                Tayrinti_fatura pencere(window());
                pencere.Doldur(std::move(evrak->satirlar), std::move(evrak->toplamlar));
                DialogSeam::runModal(pencere);
            } else {
                Tayrinti_tahsilat pencere(m_sekme.sunucu(), window());
                pencere.Doldur(std::move(evrak->satirlar), evrak->sirano);
                DialogSeam::runModal(pencere);
            }
        });
}

void CariEkstre::sccariekstreShow()
{
    // Only the pointer is captured. ekstreyiOku fills EKSTRE through SetData at its very end.
    ClientDataSet *hedef = &EKSTRE;
    // The columns take the room their texts need: no amount or date is ever cut.
    m_yukleyici->start([hedef](CallScope &c) { ekstreyiOku(c, *hedef); },
                       [this](const CallOutcome &) { m_grid->bestFit(); });
}

void CariEkstre::BakiyeHesapla(ClientDataSet &ekstre)
{
    // An inactive data set is left untouched.
    if (!ekstre.Active())
        return;
    const int borc = ekstre.FieldByName(u"BORC"_s)->Index();
    const int alacak = ekstre.FieldByName(u"ALACAK"_s)->Index();
    Field *bakiyeAlani = ekstre.FieldByName(u"BAKIYE"_s);
    Field *taraf = ekstre.FieldByName(u"D"_s);
    // Worked example: BORC 100 then ALACAK 30 give BAKIYE 100 and 70, both with D "B". A further
    // ALACAK 70 gives 0 and a blank D.
    double bakiye = 0;
    // Controls are disabled so that attached views are not refreshed after every edited row. First
    // moves back to the top before they are enabled again.
    ekstre.DisableControls();
    ekstre.First();
    while (!ekstre.Eof()) {
        // Values are read by zero-based row (RecNo counts from 1) and by field index.
        const int satir = ekstre.RecNo() - 1;
        bakiye += ekstre.value(satir, borc).toDouble() - ekstre.value(satir, alacak).toDouble();
        ekstre.Edit();
        bakiyeAlani->SetAsFloat(bakiye);
        // The side of the balance as it is shown, in cents: a sum that comes back to zero but
        // for the binary remainder of its decimals (0,1 + 0,2 − 0,3) is on neither side.
        const double gorunen = std::round(bakiye * 100) / 100;
        taraf->SetAsString(gorunen > 0 ? u"B"_s : gorunen < 0 ? u"A"_s : u" "_s);
        ekstre.Post();
        ekstre.Next();
    }
    ekstre.First();
    ekstre.EnableControls();
}
