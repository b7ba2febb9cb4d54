#pragma once
// vbImageList: an indexed list of 16-pixel icons.
//
// The program's image sets are shipped in resources/icons/<set>/ as PNG files
// listed, in index order, by that folder's index.txt (one file name a line).
// AddImagesFromBitmap(set) appends a whole set, as cutting a bitmap strip
// into images would. The object itself is what toolbars, menus, the status
// bar and owner-drawn buttons are given as "the list handle".
#include <QIcon>
#include <QObject>
#include <QVector>

class vbImageList : public QObject
{
    Q_OBJECT
public:
    // The image sets: the main icon list and the file dialog's toolbar list.
    static constexpr int MainIcons = 102;
    static constexpr int FileDialogIcons = 103;

    explicit vbImageList(QObject *parent = nullptr);

    // Appends every image of the set; returns the number added (0 when the set
    // does not exist). The remaining arguments of the call (the platform's
    // mask colour and the like) are accepted and have no effect.
    int AddImagesFromBitmap(int bitmapResource, long = 0, long = 0, long = -1);
    void Clear();

    int ImageCount() const { return int(m_icons.size()); }

    // The icon at a 0-based index; a null icon outside the list.
    QIcon Icon(int index) const;
    QPixmap Pixmap(int index) const;

    // File names of a set, in index order (empty when there is no such set).
    static QStringList SetFiles(int bitmapResource);

private:
    struct Entry
    {
        QString file;
        QIcon icon;
        bool read = false;   // the file has been read (icon stays null when it failed)
    };
    // Read on first use by the const accessors.
    mutable QVector<Entry> m_icons;
};
