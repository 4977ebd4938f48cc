#include "QuickTestFixture.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(tacta_views, tacta::test::QuickTestSetup)
