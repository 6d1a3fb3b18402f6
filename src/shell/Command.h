#pragma once
// The numbers of the main window's commands: menu items, toolbar buttons and the
// internal numbers other dialogs send. They keep their historical values.

namespace shell {

enum class Command : int {
    SaveAs = 102,
    Exit = 103,
    New = 104,
    Open = 106,
    About = 107,
    PrintReferences = 108,
    NewInstance = 109,
    Append = 110,
    OpenSharedLibrary = 111,
    SaveAsSharedLibrary = 112,
    Help = 115,

    SaveItem = 155,
    Find = 156,
    NewItem = 157,
    PreviousItem = 158,
    NextItem = 159,

    Cut = 201,
    Copy = 202,
    Paste = 203,
    GoTo = 204,
    CopyRecord = 205,
    PasteRecord = 206,
    DeleteRecord = 207,
    MenuNewItem = 210,
    MenuSaveItem = 211,
    MenuFind = 212,
    FindDuplicates = 213,

    // The formats' menu items: their rows of formats/FormatTable.h give the numbers;
    // these names are for the code that means one of them.
    ImportNlm = 301,
    ImportPsycLit = 302,
    ImportBrs = 303,
    ImportRis = 304,
    ImportBibtex = 305,

    RefdexView = 401,
    EditStyle = 402,
    HideMainWindow = 403,
    ButtonHelp = 404,
    ChooseCslStyles = 405,

    NewProject = 701,
    OpenProject = 702,
    SaveProject = 703,
    CloseProject = 704,
    ExportProject = 705,
    BatchConversion = 706,

    ExportReferenceNote = 801,
    InTextCitation = 802,
    InTextAuthorYear = 803,      // "...(Smith, 1987)"
    InTextAuthorThenYear = 804,  // "...Smith (1987)"
    ExportToFile = 805,
    CloseExportFile = 806,
    // Made from the formats' rows, as the Import menu is.
    ExportDatabaseRis = 807,
    ExportDatabaseBibtex = 808,

    ButtonRdxview = 901,
    ButtonFind = 902,
    ButtonOpenProject = 903,
    ButtonOpen = 904,
    ButtonSaveAs = 905,
    ButtonNewProject = 906,
    ButtonNewReference = 908,
    ButtonSaveReference = 909,
    ButtonPrint = 910,
    ButtonPrevious = 911,
    ButtonNext = 912,
    // The target of the menu, toolbar and F3 numbers for finding; they hold no handler of their
    // own.
    ButtonFirst = 913,
    ButtonLast = 914,
    ButtonExport = 915,

    F3Key = 9111,
};

}  // namespace shell
