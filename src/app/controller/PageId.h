#pragma once

namespace app {

// The wizard's pages by identifier. A page switch names its target by one of these, so
// the wizard's windows and the command line follow the same decisions.
enum class PageId : int
{
    Welcome = 102,
    HardwareGuide1 = 177,
    HardwareGuide2 = 178,
    HardwareGuide3 = 179,
    SelectMode = 190,
    Search = 180,
    Network = 182,
    StaticIp = 184,
    ConnectionFailure = 189,
    Congratulation = 185,
    InternetDiscovery = 192,
    MsnSetting = 196,
    SelectBatch = 10080,
    ExportCamera = 10081,
    ImportCamera = 10082,
    BatchResult = 10083,
};

} // namespace app
