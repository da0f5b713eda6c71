#pragma once

#include "gui/FormWindow.h"

#include <QStringList>

// A window of fixed text with "Close": the about and credits windows of the "About" menu.
class InfoWindow : public FormWindow
{
    Q_OBJECT
public:
    struct Setup
    {
        QString name;         // object name
        QString caption;
        QString picture;      // a resource, or empty
        QStringList heading;  // large, centred
        QList<QPair<QString, QString>> lines;   // a label and its text; an empty label: a paragraph
    };
    explicit InfoWindow(const Setup &setup, QWidget *parent = nullptr);
};

// "About >> What is TARVIK ?" (kept out of reach in the menu).
class FWhatisTarvik : public InfoWindow
{
    Q_OBJECT
public:
    explicit FWhatisTarvik(QWidget *parent = nullptr);
};

// "About >> Developer Team": who made the program, by role.
class FDeveloper : public InfoWindow
{
    Q_OBJECT
public:
    explicit FDeveloper(QWidget *parent = nullptr);
};
