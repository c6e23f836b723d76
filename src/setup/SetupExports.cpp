// Placeholder until the resource table lands: every id is missing.
#include <QImage>

extern "C" __attribute__((visibility("default"))) int Res_LoadBitmap(QImage*, unsigned int)
{
    return 0;
}
