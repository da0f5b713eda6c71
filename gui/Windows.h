#pragma once

#include <QList>
#include <QString>

class FormWindow;

// Every window of the program, created once at start in a fixed order (app/CreateWindows)
// and kept until the end. Menu entries and windows find each other here by class or
// object name.
namespace Windows {

void createAll();          // the creation order: app/CreateWindows.cpp
void destroyAll();

void add(FormWindow *window);
FormWindow *byName(const QString &objectName);
QList<FormWindow *> all();

template<class T>
T *get()
{
    for (FormWindow *w : all())
        if (auto *t = qobject_cast<T *>(w))
            return t;
    return nullptr;
}

}
