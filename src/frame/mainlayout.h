#pragma once
// The main window's stored layout: the order and rows of the three bars
// (menu bar "A0", Default toolbar "A1", Wizards toolbar "A2") as the
// "Toolbar" settings give them, and the migration of settings written by
// older versions of the program.
#include <QList>
#include <QString>

namespace mainlayout {

// One bar's stored place: its row key (Top), its position in the row (Left,
// pixels) and its width (pixels).
struct BandPlace
{
    long left = 0;
    long top = 0;
    long width = 0;
};

// The order in which the bars are added: by Top, and by Left within one Top.
// When all three Tops differ (key Top) or all are equal (key Left) the order
// comes from the exchange procedure the layout has always used, which does
// not keep equal keys in band order (Lefts 5, 5, 1 give bands 2, 1, 0).
QList<int> BandOrder(const BandPlace (&bands)[3]);

// Whether at least two bars share a row (then the saved widths apply).
bool BandsShareRow(const BandPlace (&bands)[3]);

// Reads the three places from "Toolbar" (defaults Left 0, Top 0/1/2, Width 0);
// a stored value that is not a number keeps the default.
void ReadBandPlaces(BandPlace (&bands)[3]);

// Brings settings of older versions up to date ("TQXEditor"\"Version"
// compared as text with the versions that changed them) and stores
// appVersion as the settings' version.
void MigrateSettings(const QString &appVersion);

// The author whose second address the migration brings up to date, and the
// addresses it writes (first for settings of an unknown long version text,
// second for versions before 1.60.0053).
QString ProfileFixAuthor();
QString ProfileFixAddress(int which);

} // namespace mainlayout
