/*
 * Shows one document's rows in a grid bound to the TAH dataset. For rows given a positive sequence
 * number, it also fetches a PDF from the server, saves it under BelgelerKlasoru and opens it.
 * Doldur installs the rows and decides whether the PDF button is visible. belgeyazClick runs the
 * download through m_cagiran, which was given all three buttons, and opens the file in the
 * completion callback.
 */
#include "orders/evraktahsilat.h"

#include "common/belgeac.h"
#include "common/identity.h"
#include "common/mesaj.h"
#include "common/parabicimi.h"
#include "common/servercall.h"
#include "platform/core/error.h"
#include "platform/core/streamresult.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/gridview.h"
#include "server/proxim.h"
#include "ui/excelkaydet.h"

#include <QDir>
#include <QHBoxLayout>
#include <QIODevice>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The field names are the captions.
const GridColumn tahsilatKolonlari[] = {
    { .field = u"Tarih"_s, .kind = ColumnKind::Date },
    { .field = u"Türü"_s },
    { .field = u"Cins"_s },
    { .field = u"EvrakNo"_s, .shown = false },
    { .field = u"Vade"_s, .kind = ColumnKind::Date },
    { .field = u"Tutar"_s, .kind = ColumnKind::Money },
    { .field = u"Kur"_s, .shown = false, .customizable = false },
    { .field = u"KurTL"_s, .shown = false, .customizable = false },
    { .field = u"Açıklama"_s },
    { .field = u"Döviz Tutar"_s, .shown = false, .customizable = false },
    { .field = u"Ref"_s, .shown = false },
    { .field = u"Saat"_s, .shown = false },
};

} // namespace

Tayrinti_tahsilat::Tayrinti_tahsilat(const ServerAccess &sunucu, QWidget *parent)
    : QDialog(parent)
    , m_cagiran(sunucu, this)
{
    setObjectName(u"ayrinti_tahsilat"_s);
    setWindowTitle(u"Evrak Ayrıntı"_s);
    resize(900, 420);
    auto *dikey = new QVBoxLayout(this);
    m_grid = new GridView(this);
    m_grid->setObjectName(u"cxGridDBTableView1"_s);
    m_grid->setColumns(tahsilatKolonlari);
    m_grid->setHeaderHeight(40);
    m_grid->setRowHeight(30);
    m_kaynak = std::make_unique<DataSource>(&TAH);
    m_grid->setDataSource(m_kaynak.get());
    dikey->addWidget(m_grid, 1);

    auto *tuslar = new QHBoxLayout;
    tuslar->addStretch(1);
    m_belgeyaz = new QPushButton(u"PDF Al"_s, this);
    m_belgeyaz->setObjectName(u"belgeyaz"_s);
    // Stays hidden until Doldur receives a positive sirano.
    m_belgeyaz->hide();
    m_button2 = new QPushButton(u"Excel Kaydet"_s, this);
    m_button2->setObjectName(u"Button2"_s);
    m_kapat = new QPushButton(u"Kapat"_s, this);
    m_kapat->setObjectName(u"Kapat"_s);
    tuslar->addWidget(m_belgeyaz);
    tuslar->addWidget(m_button2);
    tuslar->addWidget(m_kapat);
    dikey->addLayout(tuslar);

    connect(m_kapat, &QPushButton::clicked, this, &QDialog::accept);
    // The call runner is given all three buttons, Kapat included.
    m_cagiran.setLock(CallLock({ m_belgeyaz, m_button2, m_kapat }));
    connect(m_button2, &QPushButton::clicked, this, [this] { ExcelKaydet(this, *m_grid); });
    connect(m_belgeyaz, &QPushButton::clicked, this, &Tayrinti_tahsilat::belgeyazClick);
}

// Same ordering as in Tayrinti_fatura: m_kaynak and TAH are destroyed before the child grid, so
// the grid is detached first.
Tayrinti_tahsilat::~Tayrinti_tahsilat()
{
    m_grid->setDataSource(nullptr);
}

// A sirano of 0 or below keeps the PDF button hidden, and a later call with 0 hides it again.
void Tayrinti_tahsilat::Doldur(ClientDataSet &&tahsilat, int sirano)
{
    ParaBicimiUygula(tahsilat);
    m_grid->beginUpdate();
    TAH.SetData(std::move(tahsilat));
    m_grid->endUpdate();
    m_grid->bestFit();
    m_sirano = sirano;
    m_belgeyaz->setVisible(m_sirano > 0);
}

// For example, sirano 42 gives sanalposodeme42.pdf in BelgelerKlasoru(); the same number always
// maps to the same file.
QString Tayrinti_tahsilat::MakbuzYolu(int sirano)
{
    return QDir(BelgelerKlasoru()).filePath(u"sanalposodeme%1.pdf"_s.arg(sirano));
}

void Tayrinti_tahsilat::belgeyazClick()
{
    if (m_sirano <= 0)
        return;
    // The number and path are copied into both lambdas at click time, so a Doldur that runs during
    // the call cannot change them.
    const int sirano = m_sirano;
    const QString yol = MakbuzYolu(sirano);
    m_cagiran.run(
        [sirano, yol](CallScope &c) {
            qint64 boy = 0;
            QIODevice *akis = c.proxy.SAnalPosPdfVer(sirano, boy);
            const std::optional<QByteArray> makbuz = readStreamResult(akis, boy);
            // A missing stream or a zero-length result is thrown as an Error before anything is
            // written.
            if (!makbuz || makbuz->isEmpty())
                throw Error(u"Ödeme makbuzu alınamadı: sunucu makbuzu eksiksiz göndermedi. "
                            u"Lütfen tekrar deneyin."_s);
            QDir().mkpath(QFileInfo(yol).absolutePath());
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failed write leaves any earlier receipt intact.
            QSaveFile dosya(yol);
            if (!dosya.open(QIODevice::WriteOnly) || dosya.write(*makbuz) != makbuz->size()
                || !dosya.commit())
                throw Error(
                    u"Ödeme makbuzu kaydedilemedi:\n%1"_s.arg(QDir::toNativeSeparators(yol)));
        },
        [yol](const CallOutcome &sonuc) {
            // The file is opened only after the work step succeeded.
            if (!sonuc.ok())
                return;
            if (!BelgeAc(yol))
                MesajGoster(u"Ödeme makbuzu açılamadı:\n%1"_s.arg(QDir::toNativeSeparators(yol)),
                            mtWarning, buttonSet({ mbOK }), mbOK);
        });
}
