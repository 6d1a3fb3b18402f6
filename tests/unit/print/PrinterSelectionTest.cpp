#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePort.h"
#include "print/PrinterSelection.h"

using platform::PrintTarget;
using print::PrinterSelection;
using print::SelectPrinterDialog;
using Texts = std::vector<std::string>;

namespace {

struct SelectionFixture : ::testing::Test {
    fake::Port fake;
    platform::Port port = fake.Get();

    void InstallLaserJet() {
        fake.printers.Install("HP LaserJet III", "HPPCL5A", "LPT1:");
        fake.printers.defaultEntry = platform::PrinterEntry{"HP LaserJet III", "HPPCL5A", "LPT1:"};
    }
    // The user opens "Select Printer" and presses Ok with `typed` in its edit field.
    void Choose(PrinterSelection& selection, const std::string& typed) {
        fake.dialogs.Next<SelectPrinterDialog>([typed](SelectPrinterDialog& d) { d.Ok(typed); });
        print::ChoosePrinter(selection, port);
    }
};

}  // namespace

TEST_F(SelectionFixture, StartsFromTheDefaultPrinter) {
    InstallLaserJet();
    PrinterSelection selection(fake.printers);
    EXPECT_EQ(selection.ChosenName(), "HP LaserJet III");
    EXPECT_EQ(selection.DeviceName(), "HP LaserJet III");
    EXPECT_TRUE(selection.Available());
    EXPECT_EQ(selection.Target(), (PrintTarget{PrintTarget::Kind::Printer, "HP LaserJet III"}));
}

TEST_F(SelectionFixture, ListsEveryPrinterOnceByCharacterCodeWithThePdfWriter) {
    for (const char* name : {"Zeta", "HP LaserJet III", "alpha", "HP LaserJet III", "Alpha"})
        fake.printers.Install(name, "DRV", "PORT");
    PrinterSelection selection(fake.printers);
    EXPECT_EQ(selection.PrinterList(), (Texts{"Alpha", "HP LaserJet III", "PDF file", "Zeta", "alpha"}));
}

TEST_F(SelectionFixture, WhatIsChosenAtFirst) {
    struct Case {
        const char* what;
        Texts installed;
        std::optional<platform::PrinterEntry> defaultEntry;
        std::string chosen;
        bool available;
        bool pdf;
    } cases[] = {
        {"no printer at all", {}, std::nullopt, "PDF file", true, true},
        {"printers but no default", {"LaserJet"}, std::nullopt, "", false, false},
        {"a default without fields", {"LaserJet"}, platform::PrinterEntry{}, "", false, false},
        {"a default without a name", {"LaserJet"}, platform::PrinterEntry{"", "LJ", "USB"}, "", false, false},
        {"a default", {"LaserJet"}, platform::PrinterEntry{"LaserJet", "LJ", "USB"}, "LaserJet", true, false},
    };
    for (const Case& c : cases) {
        fake.printers = fake::Printers{};
        for (const std::string& name : c.installed) fake.printers.Install(name, "LJ", "USB");
        fake.printers.defaultEntry = c.defaultEntry;
        PrinterSelection selection(fake.printers);
        EXPECT_EQ(selection.ChosenName(), c.chosen) << c.what;
        EXPECT_EQ(selection.Available(), c.available) << c.what;
        EXPECT_EQ(selection.IsPdfFile(), c.pdf) << c.what;
    }
}

TEST_F(SelectionFixture, SelectPrinterShowsTheListAndTheChosenName) {
    InstallLaserJet();
    PrinterSelection selection(fake.printers);
    fake.dialogs.Next<SelectPrinterDialog>([](SelectPrinterDialog& d) {
        EXPECT_EQ(d.SetUpValues().Names, (Texts{"HP LaserJet III", "PDF file"}));
        EXPECT_EQ(d.SetUpValues().Name, "HP LaserJet III");
    });
    print::ChoosePrinter(selection, port);
    EXPECT_EQ(fake.dialogs.runs, 1);
    // Cancel changes nothing.
    EXPECT_EQ(selection.ChosenName(), "HP LaserJet III");
    EXPECT_TRUE(selection.Available());
}

TEST_F(SelectionFixture, OkTakesTheNameAndItsEntry) {
    InstallLaserJet();
    fake.printers.Install("Epson", "EPSON9", "COM1:");
    struct Case {
        std::string typed;
        std::string chosen;
        bool available;
    } cases[] = {
        {"Epson", "Epson", true},
        {"Nowhere", "Nowhere", false},
        {"", "", false},
        {"PDF file", "PDF file", true},
        {std::string(90, 'n'), std::string(79, 'n'), false},
    };
    for (const Case& c : cases) {
        PrinterSelection selection(fake.printers);
        Choose(selection, c.typed);
        EXPECT_EQ(selection.ChosenName(), c.chosen) << c.typed;
        EXPECT_EQ(selection.DeviceName(), c.chosen) << c.typed;
        EXPECT_EQ(selection.Available(), c.available) << c.typed;
    }
}

TEST_F(SelectionFixture, SetupOpensTheChosenPrintersSetUpOrNamesAMissingOne) {
    InstallLaserJet();
    struct Case {
        std::string chosen;
        std::vector<PrintTarget> setups;
        Texts messages;
    } cases[] = {
        {"HP LaserJet III", {{PrintTarget::Kind::Printer, "HP LaserJet III"}}, {}},
        {"PDF file", {{PrintTarget::Kind::PdfFile, ""}}, {}},
        {"Nowhere", {}, {"\"Nowhere\" is not an installed printer|Setup Printer"}},
    };
    for (const Case& c : cases) {
        fake.printers.setups.clear();
        fake.messages.shown.clear();
        PrinterSelection selection(fake.printers);
        selection.Choose(c.chosen);
        print::SetupPrinter(selection, port);
        EXPECT_EQ(fake.printers.setups, c.setups) << c.chosen;
        EXPECT_EQ(fake.MessageLog(), c.messages) << c.chosen;
    }
}

TEST_F(SelectionFixture, APrinterRemovedSinceTheListWasReadIsNamedToo) {
    InstallLaserJet();
    PrinterSelection selection(fake.printers);
    fake.printers.entries.clear();
    print::SetupPrinter(selection, port);
    EXPECT_EQ(fake.MessageLog(), Texts{"\"HP LaserJet III\" is not an installed printer|Setup Printer"});
}
