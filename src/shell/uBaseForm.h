#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QDataWidgetMapper;
class QPushButton;
class QSqlTableModel;
class QWidget;

// Base of the record-editing windows: a button column on the left (add, save, cancel, delete)
// and the descendant's editors on pnlBase, bound to one table.
class TBaseForm : public QDialog {
    Q_OBJECT
public:
    // The data source's states, as the buttons follow them.
    enum class TKayitDurumu { Kapali, Gezinme, Duzenleme, Ekleme };

    explicit TBaseForm(QWidget* parent = nullptr);

    // Opens qryKayit on a table of the database (browse state, first record current). A filter
    // that would add a second statement throws EDatabaseError.
    void kayitlariAc(const QSqlDatabase& db, const QString& tablo, const QString& filtre = {});
    void kayitlariKapat();
    TKayitDurumu durum() const { return m_durum; }
    QSqlTableModel* qryKayit() const { return m_qryKayit; }
    QWidget* pnlBase() const { return m_pnlBase; }
    int aktifSatir() const;
    void satiraGit(int satir);

    // Binds an editor on pnlBase to a column; typing in it starts editing.
    void alanBagla(QWidget* editor, const QString& kolon);

    // A descendant whose records come through procedures instead of a table (the client role
    // reads no table) does its own work here and sets the state with durumuAyarla.
    virtual void Ekle();
    virtual void Kaydet(); // throws EDatabaseError with the server's text; the edit stays open
    virtual void Vazgec();
    virtual void Sil();

signals:
    void durumDegisti(TBaseForm::TKayitDurumu durum);

protected:
    void keyPressEvent(QKeyEvent* olay) override;
    void durumuAyarla(TKayitDurumu durum);

private:
    void tuslariGuncelle();

    QSqlTableModel* m_qryKayit = nullptr;
    QDataWidgetMapper* m_dtsKayit;
    QWidget* m_pnlBase;
    QPushButton* m_btnVAZGEC;
    QPushButton* m_btnKAYDET;
    QPushButton* m_btnSIL;
    QPushButton* m_btnEkle;
    TKayitDurumu m_durum = TKayitDurumu::Kapali;
};
