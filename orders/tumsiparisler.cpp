/*
 * Lists the account's order lines for one stock or for all in a grid over m_bakiyesepet. Ac is the
 * usual path: it builds the window, starts Getir, sizes it with Goster and runs it modally while
 * the read goes on in the background. Getir's worker reads TumSiparislerVer into a fresh dataset
 * and checks its fields; the UI step either moves that dataset into m_bakiyesepet or closes
 * m_bakiyesepet, then spreads the columns over the grid's width, which resizeEvent repeats on
 * every resize.
 */
#include "orders/tumsiparisler.h"

#include "common/parabicimi.h"
#include "common/serveraccess.h"
#include "orders/evrakparcalari.h"
#include "platform/remote/dbxcommand.h"
#include "platform/widgets/application.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/dialogseam.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "ui/artwork.h"
#include "ui/excelkaydet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void Ttumsiparisler::Ac(const ServerAccess &sunucu, int stokno, QWidget *parent)
{
    // The window lives in this stack frame, so it is destroyed as soon as runModal returns.
    Ttumsiparisler pencere(sunucu, stokno, parent);
    pencere.Getir();
    pencere.Goster();
    DialogSeam::runModal(pencere);
}

Ttumsiparisler::Ttumsiparisler(const ServerAccess &sunucu, int stokno, QWidget *parent)
    : QDialog(parent)
    , m_cagiran(sunucu, this)
    , m_stokno(stokno)
{
    setObjectName(u"tumsiparisler"_s);
    setWindowTitle(u"Sipariş Hareketleri"_s);
    auto *dikey = new QVBoxLayout(this);

    m_grid = bakiyeGridi(this, u"cxGrid1"_s);
    m_bakiyeDataSource1 = std::make_unique<DataSource>(&m_bakiyesepet);
    m_grid->setDataSource(m_bakiyeDataSource1.get());
    dikey->addWidget(m_grid, 1);

    // Representatives see the stock on hand; users of kind 3 do not see the state.
    const int tip = m_cagiran.musteriTipi();
    // Any other kind keeps bakiyeGridi's settings for both columns; kind 3 also cannot customise
    // DURUM back in.
    if (tip == 1 || tip == 2) {
        m_grid->setColumnShown(u"ELDEKI"_s, true);
        m_grid->setColumnCustomizable(u"ELDEKI"_s, true);
    } else if (tip == 3) {
        m_grid->setColumnShown(u"DURUM"_s, false);
        m_grid->setColumnCustomizable(u"DURUM"_s, false);
    }

    auto *alt = new QHBoxLayout;
    GifAnimator *gif = loadingAnimation(this, u"giftumsiparis"_s);
    m_animasyon = gif;
    m_Button2 = new QPushButton(u"Excel Kaydet"_s, this);
    m_Button2->setObjectName(u"Button2"_s);
    auto *kapat = new QPushButton(u"Kapat"_s, this);
    kapat->setObjectName(u"Button1"_s);
    alt->addWidget(m_Button2);
    alt->addWidget(gif);
    alt->addStretch(1);
    alt->addWidget(kapat);
    dikey->addLayout(alt);
    m_cagiran.setLock(CallLock({ m_grid, m_Button2 }, m_animasyon));
    // Without autoDefault, Enter in the grid presses neither Excel Kaydet nor Kapat.
    for (QPushButton *b : { m_Button2, kapat })
        b->setAutoDefault(false);
    connect(m_Button2, &QPushButton::clicked, this, [this] { ExcelKaydet(this, *m_grid); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    // Focus given to the dialog goes on to the grid's table.
    setFocusProxy(m_grid->tableView());
}

Ttumsiparisler::~Ttumsiparisler()
{
    // The member DataSource is destroyed before the QDialog base deletes the child grid, so the
    // grid is detached first.
    m_grid->setDataSource(nullptr);
}

void Ttumsiparisler::Getir(ServerCall::Done sonra)
{
    // The stock number is copied so that the worker never reads the window's members.
    const int stokno = m_stokno;
    m_cagiran.run(
        [stokno](CallScope &c) {
            DbxReader *okuyucu = c.proxy.TumSiparislerVer(c.carino(), stokno);
            if (!okuyucu)
                throw Error(u"TumSiparislerVer sipariş satırlarını döndürmedi."_s,
                            Error::Kind::BadAnswer);
            auto yeni = std::make_unique<ClientDataSet>();
            yeni->CopyFromReader(*okuyucu);
            // All three fields are required; a list without one is refused whole as a bad answer.
            for (const QString &alan : { u"VERILISTARIHI"_s, u"MIKTAR"_s, u"KALAN"_s }) {
                if (!yeni->FindField(alan))
                    throw Error(u"TumSiparislerVer listesinde %1 alanı yok."_s.arg(alan),
                                Error::Kind::BadAnswer);
            }
            ParaBicimiUygula(*yeni);
            return yeni;
        },
        [this, sonra = std::move(sonra)](const CallOutcome &sonuc,
                                         std::unique_ptr<ClientDataSet> yeni) {
            m_grid->beginUpdate();
            // On failure the dataset is closed rather than kept, so the grid shows no lines at
            // all.
            if (sonuc.ok())
                m_bakiyesepet.SetData(std::move(*yeni));
            else
                m_bakiyesepet.Close();
            m_grid->endUpdate();
            // Spreading runs after endUpdate, so the widths fit the columns of the new dataset.
            sutunlariYay();
            if (sonra)
                sonra(sonuc);
        });
}

void Ttumsiparisler::Goster()
{
    // The parent's screen is used when there is a parent, else the dialog's own; with no screen
    // the geometry stays as it is. Example: a 1920 × 1080 screen at 0,0 gives a window at 50,50 of
    // 1820 × 930.
    if (const QScreen *ekran = parentWidget() ? parentWidget()->screen() : screen()) {
        const QRect alan = ekran->geometry();
        setGeometry(alan.x() + 50, alan.y() + 50, alan.width() - 100, alan.height() - 150);
    }
}

void Ttumsiparisler::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    sutunlariYay();
}

// The columns share the grid's whole width; amounts and dates are never cut.
void Ttumsiparisler::sutunlariYay()
{
    m_grid->KolonlariOranla(m_grid->width());
}
