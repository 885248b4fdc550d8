/*
 * Shows the stored pictures of one product, one tab each, and lets the user step through a list of
 * products. The caller fills sStok and sIsim, and optionally fquery with fSira. The first
 * showEvent puts the code and name into the edits and calls ResimYukle, which rebuilds the tabs
 * from ap_StokResimleri for the code in the edit. git, reached through the arrow buttons or the
 * Left and Right keys, moves fSira, updates the code, name and edits, and loads again.
 */
#include "catalogue/TfrmResim.h"

#include "core/DialogService.h"
#include "core/TSorgu.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A picture that fills its tab, or with a click shows at its own size (scrolling when larger).
class TResimAlani : public QScrollArea {
public:
    // The filter on the label lets a left click toggle between fitting the picture to the tab and
    // showing it at its own size. The area starts in fitting mode.
    explicit TResimAlani(QLabel* resim, QWidget* parent = nullptr) : QScrollArea(parent) {
        setObjectName(QStringLiteral("imgResim"));
        resim->setContextMenuPolicy(Qt::PreventContextMenu);
        resim->setAlignment(Qt::AlignCenter);
        resim->installEventFilter(this);
        setAlignment(Qt::AlignCenter);
        setWidget(resim);
        sigdir(true);
    }

    // Fitting mode is recorded only by widgetResizable.
    bool sigdirilmis() const { return widgetResizable(); }
    // In fitting mode the label follows the viewport and scales its picture. When fitting is
    // turned off, adjustSize returns the label to its picture's natural size, and the area scrolls
    // if that is larger.
    void sigdir(bool sigsin) {
        auto* resim = static_cast<QLabel*>(widget());
        resim->setScaledContents(sigsin);
        setWidgetResizable(sigsin);
        if (!sigsin)
            resim->adjustSize();
    }

protected:
    // The left-button release is consumed after toggling, so the label does not handle it.
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton) {
            sigdir(!sigdirilmis());
            return true;
        }
        return QScrollArea::eventFilter(nesne, olay);
    }
};

} // namespace

TfrmResim::TfrmResim(const QSqlDatabase& db, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_db(db), m_edtKod(new QLineEdit(this)),
      m_edtIsim(new QLineEdit(this)), m_pageResim(new QTabWidget(this)),
      m_btnGeri(new QToolButton(this)), m_btnIleri(new QToolButton(this)) {
    setObjectName(QStringLiteral("frmResim"));
    setWindowTitle(QStringLiteral("Stok Resim"));
    m_edtKod->setObjectName(QStringLiteral("edtKod"));
    m_edtIsim->setObjectName(QStringLiteral("edtIsim"));
    // Neither edit can be changed or take focus; git and showEvent fill them.
    for (QLineEdit* e : {m_edtKod, m_edtIsim}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    m_pageResim->setObjectName(QStringLiteral("pageResim"));
    m_pageResim->setFocusPolicy(Qt::NoFocus);
    m_btnGeri->setObjectName(QStringLiteral("btnGeri"));
    m_btnGeri->setToolTip(QStringLiteral("Geri"));
    m_btnGeri->setArrowType(Qt::LeftArrow);
    m_btnIleri->setObjectName(QStringLiteral("btnIleri"));
    m_btnIleri->setToolTip(QStringLiteral("İleri"));
    m_btnIleri->setArrowType(Qt::RightArrow);
    for (QToolButton* t : {m_btnGeri, m_btnIleri}) {
        t->setFocusPolicy(Qt::NoFocus);
        t->setMinimumSize(40, 30);
    }
    connect(m_btnGeri, &QToolButton::clicked, this, &TfrmResim::Geri);
    connect(m_btnIleri, &QToolButton::clicked, this, &TfrmResim::Ileri);
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setMinimumSize(90, 30);
    tamam->setFocusPolicy(Qt::NoFocus);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Stok Kodu"), this));
    ust->addWidget(m_edtKod);
    ust->addWidget(new QLabel(QStringLiteral("Stok Adı"), this));
    ust->addWidget(m_edtIsim, 1);
    auto* alt = new QHBoxLayout;
    alt->addWidget(m_btnGeri);
    alt->addWidget(m_btnIleri);
    alt->addStretch();
    alt->addWidget(tamam);
    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(ust);
    duzen->addWidget(m_pageResim, 1);
    duzen->addLayout(alt);
    resize(640, 520);
}

// The extension is trimmed and upper-cased, so " jpg " is treated as JPG. A decoding failure
// writes to *hata only when a pointer is given. The label is returned inside a TResimAlani and
// becomes that area's widget.
QWidget* TfrmResim::resimSayfasi(const QString& uzanti, const QByteArray& bilgi, QString* hata) {
    auto* resim = new QLabel;
    resim->setObjectName(QStringLiteral("lblResim"));
    const QString tur = uzanti.trimmed().toUpper();
    if (tur == QLatin1String("GIF")) {
        // The buffer and the movie are children of the label, so they are deleted together with
        // it.
        auto* tampon = new QBuffer(resim);
        tampon->setData(bilgi);
        tampon->open(QIODevice::ReadOnly);
        auto* film = new QMovie(tampon, QByteArrayLiteral("gif"), resim);
        // A valid file whose first frame will not decode is also reported as a failure.
        if (film->isValid() && film->jumpToFrame(0)) {
            resim->setMovie(film);
            film->start();
        } else if (hata) {
            *hata = QStringLiteral("GIF çözülemedi");
        }
    } else if (tur == QLatin1String("BMP") || tur == QLatin1String("JPG") ||
               tur == QLatin1String("PNG")) {
        QImage goruntu;
        // Qt knows this format as "JPEG"; BMP and PNG are passed on as they are.
        if (goruntu.loadFromData(bilgi, tur == QLatin1String("JPG") ? "JPEG" : qPrintable(tur)))
            resim->setPixmap(QPixmap::fromImage(goruntu));
        else if (hata)
            *hata = tur + QStringLiteral(" çözülemedi");
    }
    // Any other kind of file leaves its tab empty.
    return new TResimAlani(resim);
}

// Each old tab's widget is deleted after removeTab, since removing a tab does not delete its page.
// The flag is set first, so a thrown query still counts as the first load.
void TfrmResim::ResimYukle() {
    m_yuklendi = true;
    while (m_pageResim->count() > 0) {
        QWidget* sayfa = m_pageResim->widget(0);
        m_pageResim->removeTab(0);
        delete sayfa;
    }
    TSorgu sorgu(m_db, QStringLiteral("EXEC ap_StokResimleri :KOD"));
    sorgu.param(QStringLiteral("KOD"), m_edtKod->text()).ac();
    QStringList bozuklar;
    // Tabs are named "Resim 1", "Resim 2" and so on in row order. A broken file still gets its
    // tab, and is reported in one message after all tabs are added.
    for (int i = 0; i < sorgu.kayitSayisi(); ++i) {
        const QString baslik = QStringLiteral("Resim %1").arg(i + 1);
        QString hata;
        QWidget* sayfa = resimSayfasi(sorgu.alan(i, QStringLiteral("UZANTI")).toString(),
                                      sorgu.alan(i, QStringLiteral("BILGI")).toByteArray(), &hata);
        m_pageResim->addTab(sayfa, baslik);
        if (!hata.isEmpty())
            bozuklar << baslik + QStringLiteral(": ") + hata;
    }
    if (m_pageResim->count() > 0)
        m_pageResim->setCurrentIndex(0);
    // No rows means no tabs and no message.
    if (!bozuklar.isEmpty())
        MesajGoster(QStringLiteral("Resim gösterilemedi, dosya bozuk ya da uzantısına uymuyor.\n") +
                        bozuklar.join(QLatin1Char('\n')),
                    TMesajTipi::Dikkat);
}

// Does nothing with an empty list or a negative position.
void TfrmResim::git(int adim) {
    if (fquery.isEmpty() || fSira < 0)
        return;
    // Past either end the list stays on its last or first row.
    const int yeni = qBound(0, fSira + adim, int(fquery.size()) - 1);
    fSira = yeni;
    sStok = fquery.at(yeni).first;
    sIsim = fquery.at(yeni).second;
    m_edtKod->setText(sStok);
    m_edtIsim->setText(sIsim);
    ResimYukle();
}

void TfrmResim::Geri() {
    git(-1);
}

void TfrmResim::Ileri() {
    git(1);
}

// Only the first showing centres the dialog over the parent's window and loads. Later showings
// keep what the last git or load left.
void TfrmResim::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    if (m_yuklendi)
        return;
    if (parentWidget()) {
        QRect kutu(QPoint(0, 0), size());
        kutu.moveCenter(parentWidget()->window()->geometry().center());
        move(kutu.topLeft());
    }
    m_edtKod->setText(sStok);
    m_edtIsim->setText(sIsim);
    ResimYukle();
}

// Left and Right step backward and forward; every other key goes to QDialog.
void TfrmResim::keyPressEvent(QKeyEvent* olay) {
    switch (olay->key()) {
    case Qt::Key_Left:
        Geri();
        return;
    case Qt::Key_Right:
        Ileri();
        return;
    default:
        QDialog::keyPressEvent(olay); // Escape closes
    }
}
