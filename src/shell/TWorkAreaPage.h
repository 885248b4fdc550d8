#pragma once

#include "core/TAppContext.h"

#include <QWidget>

class TProperties;

// A page of the main window's work area. Each subsystem owns its pages; the shell only
// creates them, switches between them and tells them about the program's events.
class TWorkAreaPage : public QWidget {
    Q_OBJECT
public:
    TWorkAreaPage(const QString& sekmeAdi, TAppContext& context, QWidget* parent = nullptr)
        : QWidget(parent), m_context(context) {
        setObjectName(sekmeAdi);
    }

    // The server settings were just read: what the reading itself switches on this page.
    virtual void AyarYuklendi(const TProperties&) {}
    // The settings are applied to the screens: captions, dates, first tabs of this page.
    virtual void AyarlariUygula(const TProperties&) {}
    // The toolbar brought this page to the front / another page replaced it.
    virtual void sayfaAcildi() {}
    virtual void sayfaKapandi() {}
    // Shows or hides one of the page's named elements that is not a widget (a grid column).
    virtual void ogeGorunurlugu(const QString& /*ad*/, bool /*gorunur*/) {}
    // Sets the caption of one of the page's named grid columns.
    virtual void ogeBasligi(const QString& /*ad*/, const QString& /*baslik*/) {}
    // The user's column layout was just applied through ogeGorunurlugu.
    virtual void duzenUygulandi() {}
    // Once at start, after the layout: what this company's build changes on the page.
    virtual void firmaAyarlariniUygula() {}

signals:
    // The user saved another column layout; the shell applies it to every page.
    void gridDuzeniDegisti();

protected:
    TAppContext& context() const { return m_context; }

private:
    TAppContext& m_context;
};
