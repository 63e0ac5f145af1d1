/*
 * Hands out the version text compiled into the library, not the caller's headers.
 */
#include "zpanelkit.h"

QString ZPanelKit::versionString()
{
    return QStringLiteral(ZPANELKIT_VERSION_STRING);
}
