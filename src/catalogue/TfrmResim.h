#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

class QLineEdit;
class QTabWidget;
class QToolButton;

// "Stok Resim": the pictures stored for one product, one tab each, and stepping with
// "Geri"/"İleri" through the caller's list of products.
class TfrmResim : public QDialog {
    Q_OBJECT
public:
    explicit TfrmResim(const QSqlDatabase& db, QWidget* parent = nullptr);

    // Set by the caller before the window is shown.
    QString sStok;
    QString sIsim;
    // The list to step through as code/name pairs and the shown product's place in it; an
    // empty list leaves the arrows idle.
    QList<QPair<QString, QString>> fquery;
    int fSira = -1;

    // Shows the pictures of the code in edtKod. Database errors throw EDatabaseError; bytes that
    // do not decode leave their tab with a message and the window usable.
    void ResimYukle();
    void Geri();
    void Ileri();

    // One tab's picture from its extension and bytes; the text tells what went wrong (empty
    // when the bytes decoded).
    static QWidget* resimSayfasi(const QString& uzanti, const QByteArray& bilgi, QString* hata);

protected:
    void showEvent(QShowEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    void git(int adim);

    QSqlDatabase m_db;
    QLineEdit* m_edtKod;
    QLineEdit* m_edtIsim;
    QTabWidget* m_pageResim;
    QToolButton* m_btnGeri;
    QToolButton* m_btnIleri;
    bool m_yuklendi = false;
};
