#include "Shell/ServiceContainer.h"
#include "Services/Projects/ProjectStore.h"

#include "CoreFolder/Masks/GradientGenerator.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "TuCommon/AppFolders.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {

TEST(ServiceContainer, HoldsTheThreeServices) {
    ServiceContainer own;
    EXPECT_NE(dynamic_cast<RemoteLutLoader*>(&own.loader()), nullptr);
    EXPECT_EQ(&own.gradientGenerator(), &GradientGenerator::shared());
    // Delete-all goes through the container's own project store.
    const auto projects = *containerDirectoryURL("UserProjects/");
    std::filesystem::create_directories(projects / "A");
    ASSERT_TRUE(own.projectStore().deleteAllProjects());
    EXPECT_FALSE(std::filesystem::exists(projects / "A"));

    RemoteLutLoader appLoader;
    ServiceContainer shared(appLoader);
    EXPECT_EQ(&shared.loader(), &appLoader);

    // Over the app store's project store, every index write has one writer.
    ProjectStore appProjects;
    ServiceContainer overTheStore(appLoader, &appProjects);
    EXPECT_EQ(&overTheStore.projects(), &appProjects);
    EXPECT_NE(&shared.projects(), &appProjects);
}

// The container's own project store, which settings' delete-all uses.
TEST(ServiceContainer, ItsProjectStoreDeletesEveryProjectAndAMissingFolderIsDone) {
    const auto projects = *containerDirectoryURL("UserProjects/");
    const auto documents = *appDirectory(AppDirectory::Documents);
    std::filesystem::create_directories(projects / "A");
    std::ofstream(projects / "projects.json") << "[]";
    std::ofstream(documents / "keep.txt") << "mine";

    ServiceContainer services;
    ProjectStoreAccess& store = services.projectStore();
    ASSERT_TRUE(store.deleteAllProjects());
    EXPECT_FALSE(std::filesystem::exists(projects));
    EXPECT_TRUE(std::filesystem::exists(documents / "keep.txt")) << "only the projects folder goes";
    EXPECT_TRUE(store.deleteAllProjects()) << "nothing left to delete is success";
}

} // namespace velisto
