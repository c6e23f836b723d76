/*
 * Tables of skin bitmaps and GIF animations, each entry pairing an id with the size the tests
 * expect. std::array deduces each table's length from its initializers, so an entry can be added
 * or removed without changing any size.
 */
#pragma once

#include <array>
#include <QSize>

// The bitmaps the wizard asks the skin for, with their logical sizes.
struct SkinBitmap
{
    // The id the skin is asked for; entries are compared by this number only.
    unsigned int id;
    // The expected size before any scaling; for the GIF table, the size of each frame.
    QSize logicalSize;
};

// Class template argument deduction needs every element to be a SkinBitmap; a bare brace pair
// would not deduce.
inline constexpr std::array skinBitmaps{
    SkinBitmap{167, {60, 37}},     SkinBitmap{10031, {60, 37}},   SkinBitmap{10040, {96, 34}},
    SkinBitmap{10060, {96, 34}},   SkinBitmap{10039, {96, 34}},   SkinBitmap{10042, {96, 34}},
    SkinBitmap{10061, {96, 34}},   SkinBitmap{10041, {96, 34}},   SkinBitmap{10050, {121, 35}},
    SkinBitmap{10063, {121, 35}},  SkinBitmap{10051, {121, 35}},  SkinBitmap{10052, {88, 24}},
    SkinBitmap{10062, {88, 24}},   SkinBitmap{10053, {88, 24}},   SkinBitmap{10073, {37, 37}},
    SkinBitmap{10074, {37, 37}},   SkinBitmap{10018, {100, 22}},  SkinBitmap{10021, {720, 480}},
    SkinBitmap{10023, {720, 480}}, SkinBitmap{10024, {720, 485}}, SkinBitmap{10025, {720, 485}},
    SkinBitmap{10027, {720, 480}}, SkinBitmap{10043, {720, 480}}, SkinBitmap{10071, {720, 480}},
    SkinBitmap{10072, {400, 234}}, SkinBitmap{10085, {250, 65}},  SkinBitmap{10056, {2, 22}},
    SkinBitmap{10059, {2, 22}},    SkinBitmap{10057, {1, 22}},    SkinBitmap{10069, {18, 18}},
    SkinBitmap{10068, {18, 18}},   SkinBitmap{10087, {50, 20}},   SkinBitmap{10088, {50, 20}},
    SkinBitmap{10089, {50, 20}},   SkinBitmap{10029, {129, 33}},  SkinBitmap{30994, {12, 10}},
    SkinBitmap{30996, {33, 11}},
};

// The GIF animations, with the size of their frames.
inline constexpr std::array skinGifs{
    SkinBitmap{5049, {250, 65}},
    SkinBitmap{10086, {212, 7}},
    SkinBitmap{5050, {32, 32}},
    SkinBitmap{10064, {20, 20}},
};
