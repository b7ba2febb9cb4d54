#pragma once
// frmSplash: the window shown while the program starts: frameless, on top of
// all windows, with the product name, the version and a logo. A double-click
// on the logo enables the about box's hidden extra for this run.
#include <QLabel>
#include <QWidget>

class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    QLabel *Picture1 = nullptr;
    QLabel *lblProductName = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *lblPlatform = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblWarning = nullptr;
    QLabel *lblLicenseTo = nullptr;
    QLabel *lblCompanyProduct = nullptr;

    // "Beta " major "." minor as "00" ", build " revision as "0000".
    static QString VersionText(int major, int minor, int revision);

    // The default instance (SplashWindow): created and shown, or closed.
    static frmSplash *Load();
    static void Unload();

    // How long the double-click holds the window (2000 ms).
    static inline int FreezeMs = 2000;

public slots:
    void Picture1_DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
