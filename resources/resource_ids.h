// Numbers shared by the templates and the dialog classes of DesktopVarnok:
// template numbers, control ids, menu command ids and icon numbers.
#ifndef VARNOK_RESOURCES_RESOURCE_IDS_H_
#define VARNOK_RESOURCES_RESOURCE_IDS_H_

namespace varnok::resources {

// IDOK: the OK button of a modal dialog.
inline constexpr int kIdOk = 1;

// Icons.
inline constexpr int kIconProgram = 128;  // the program file's icon
inline constexpr int kIconWindow = 138;   // main window and About box

// Menu commands of the main window.
inline constexpr int kCommandHelp = 32776;
inline constexpr int kCommandAbout = 32777;
inline constexpr int kCommandPreferences = 32778;
inline constexpr int kCommandOneSite = 32779;
inline constexpr int kCommandPrintWorksheet = 32780;

// Template 102, main window.
inline constexpr int kIdcPageTabs = 1000;

// Template 129, male page.
inline constexpr int kIdcMaleAbdomen = 1017;
inline constexpr int kIdcMaleNeck = 1018;
inline constexpr int kIdcMaleWeight = 1019;
inline constexpr int kIdcMaleHeight = 1020;
inline constexpr int kIdcMaleAge = 1021;
inline constexpr int kIdcMaleCompute = 1022;
inline constexpr int kIdcMaleSave = 1023;
inline constexpr int kIdcMaleClear = 1024;
inline constexpr int kIdcMaleInstructions = 1025;
inline constexpr int kIdcMaleResult = 1026;
inline constexpr int kIdcMaleOpen = 1027;
inline constexpr int kIdcMaleLengthUnit = 1010;
inline constexpr int kIdcMaleWeightUnit = 1011;
inline constexpr int kIdcMaleGraph = 1061;

// Template 130, female page.
inline constexpr int kIdcFemaleHips = 1007;
inline constexpr int kIdcFemaleWrist = 1009;
inline constexpr int kIdcFemaleForeArm = 1010;
inline constexpr int kIdcFemaleCompute = 1012;
inline constexpr int kIdcFemaleSave = 1013;
inline constexpr int kIdcFemaleClear = 1014;
inline constexpr int kIdcFemaleInstructions = 1015;
inline constexpr int kIdcFemaleResult = 1016;
inline constexpr int kIdcFemaleOpen = 1017;
inline constexpr int kIdcFemaleAbdomen = 1018;
inline constexpr int kIdcFemaleLengthUnit = 1026;
inline constexpr int kIdcFemaleWeightUnit = 1027;
inline constexpr int kIdcFemaleNeck = 1028;
inline constexpr int kIdcFemaleWeight = 1029;
inline constexpr int kIdcFemaleHeight = 1030;
inline constexpr int kIdcFemaleAge = 1031;
inline constexpr int kIdcFemaleGraph = 1061;
inline constexpr int kIdcFemaleForeArmLabel = 1075;
inline constexpr int kIdcFemaleWristLabel = 1076;
inline constexpr int kIdcFemaleAbdomenLabel = 1077;
inline constexpr int kIdcFemaleWaistLabel = 1078;

// Template 149, Graph window; Close is the OK button.
inline constexpr int kIdcGraphChart = 1055;
inline constexpr int kIdcGraphPie = 1056;
inline constexpr int kIdcGraphBar = 1057;
inline constexpr int kIdcGraphGrayScale = 1058;
inline constexpr int kIdcGraphSimple = 1059;
inline constexpr int kIdcGraphCustom = 1060;
inline constexpr int kIdcGraphAll = 1062;
inline constexpr int kIdcGraphLast5 = 1063;
inline constexpr int kIdcGraphBetweenDates = 1064;

// Template 150, Preferences dialog.
inline constexpr int kIdcStandard2006 = 1040;
inline constexpr int kIdcStandard1987 = 1041;
inline constexpr int kIdcStandardAr40501 = 1042;
inline constexpr int kIdcHomeMale = 1043;
inline constexpr int kIdcHomeFemale = 1044;
inline constexpr int kIdcHeightInch = 1045;
inline constexpr int kIdcHeightCm = 1046;
inline constexpr int kIdcWeightLbs = 1047;
inline constexpr int kIdcWeightKg = 1048;

}  // namespace varnok::resources

#endif  // VARNOK_RESOURCES_RESOURCE_IDS_H_
