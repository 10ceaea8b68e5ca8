#pragma once
#include <QComboBox>
#include <QStringList>

// A list's items as the user sees them, in order.
inline QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}
