#pragma once
// A control of the window by its name (objectName), as the user finds it.

#include <QObject>
#include <QString>

#include <cstdio>
#include <cstdlib>

template <typename T>
T* Find(const QObject& root, const char* name)
{
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        std::fprintf(stderr, "no control named %s\n", name);
        std::exit(2);
    }
    return found;
}
