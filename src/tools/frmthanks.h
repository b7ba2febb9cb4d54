#pragma once
// frmThanks: the thanks box ("Thanks"), opened from the about box. It lists
// the projects this program is built with and runs on: choosing one shows
// what it gives, its web site and whether it has a mail address.
//
// Contract
// - Choosing list position 0 to 6 puts the contributor's "mailto:" link (or
//   "") into the contributor list's "Tag" and the address (or a note) into
//   its tooltip, shows the contribution, and makes the site the one entry of
//   lstURL, whose "Tag" and tooltip hold the link (for the contributor without
//   a site: no entry, an empty "Tag" and a note). Mail To is enabled exactly
//   when the contributor list's "Tag" is not empty.
// - Mail To opens the contributor list's "Tag"; a double click on lstURL
//   opens its "Tag" (an empty one opens nothing).
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "editing/dialogbase.h"

class frmThanks : public DialogBase
{
    Q_OBJECT
public:
    // One acknowledgement: name, mail address ("" for none), what it gives
    // (one text per line), and its web site's name and link ("" for none).
    struct Contributor
    {
        QString name;
        QString mail;
        QStringList contribution;
        QString siteName;
        QString siteLink;
    };
    static const QList<Contributor> &Contributors();
    // The tooltips where an address or a site is missing.
    static QString NoMailNote();
    static QString NoSiteNote();

    explicit frmThanks(QWidget *parent = nullptr);

    QListWidget *lstContributor;
    QPlainTextEdit *txtContribution;
    QLabel *lblCont;
    QListWidget *lstURL;
    QPushButton *cmdMailTo;
    QPushButton *cmdOK;

public slots:
    void lstContributor_Click();
    void lstURL_DblClick();
    void cmdMailTo_Click();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
};
