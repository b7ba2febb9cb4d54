#pragma once
// FlatControlHelper: gives one text, combo or list control a flat, one-pixel
// border while attached, and puts its old look back when detached or
// destroyed.
#include <QObject>
#include <QPointer>

#include <QWidget>

class FlatControlHelper : public QObject
{
    Q_OBJECT
public:
    explicit FlatControlHelper(QObject *parent = nullptr);
    ~FlatControlHelper() override;

    void Attach(QWidget *control);
    void Detach();
    QWidget *Control() const { return m_control; }

private:
    QPointer<QWidget> m_control;
    QString m_oldStyleSheet;
    int m_oldShape = -1;
    int m_oldShadow = -1;
    int m_oldLineWidth = -1;
};
