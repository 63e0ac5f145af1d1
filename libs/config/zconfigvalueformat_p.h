// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGVALUEFORMAT_P_H
#define ZCONFIGVALUEFORMAT_P_H

#include "zconfigvalueformat.h"

// What the store's conversions need of the registry of value formats.
namespace ZConfigValueFormatPrivate {
struct Format
{
    ZConfigValueFormat::ToText toText = nullptr;
    ZConfigValueFormat::FromText fromText = nullptr;
    bool isNull() const { return !toText || !fromText; }
};

// The format registered for @p type; a null one when there is none.
Format find(QMetaType type);
// Whether the store converts values of @p type itself (zconfiggroup.cpp).
bool isBuiltin(QMetaType type);
// For a QtGui type without a registered format: warns once per type, for the whole process,
// that values of it go through Qt's own text conversion. Does nothing for other types.
void noteUnregistered(QMetaType type);
} // namespace ZConfigValueFormatPrivate

#endif
