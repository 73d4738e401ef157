/*
 * Pins down how routes are modelled as lists of node addresses and how several such lists join
 * into a chain. Nodes are built from coordinates or from a stationary point, walked into paths,
 * and the paths appended to a chain that can be cloned, validated and flattened. Identity runs
 * through it all: nodes and points match by address, so a second object with equal coordinates
 * counts as a stranger. The nodes must therefore outlive the paths that refer to them.
 */
#include "Project Data/Game/Scripts/GamePlay/PathFinding/ComplexPath.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/Path.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathNode.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/StationaryPoint.h"
#include "Tests/Solver/Boards.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{

using namespace Pathfinder;
using Boards::Text;

// Finish (0, 2) and start (2, 0) at the corners, gold bars G1 (0, 0) and G2 (2, 2), and
// plain nodes a, b between them.
class ChainFixture : public ::testing::Test
{
protected:
    StationaryPoint finishPoint{{0, 2}, StationaryPoint::Type::Finish};
    StationaryPoint startPoint{{2, 0}, StationaryPoint::Type::Start};
    StationaryPoint gold1Point{{0, 0}, StationaryPoint::Type::Gold};
    StationaryPoint gold2Point{{2, 2}, StationaryPoint::Type::Gold};
    // Members initialise in declaration order, so the points have to stand above the nodes built
    // on them; a node hands back the address of its point.
    PathNode F{finishPoint}, S{startPoint}, G1{gold1Point}, G2{gold2Point};
    PathNode a{glm::ivec2{0, 1}}, b{glm::ivec2{1, 0}}, c{glm::ivec2{1, 1}};

    // Paths refer to the nodes passed in rather than to copies, which lets tests compare addresses
    // such as &F after a path is returned by value.
    static Path Walk(std::initializer_list<PathNode*> nodes)
    {
        Path path;
        for (PathNode* node : nodes)
            path.AddNode(*node);
        return path;
    }
};

TEST_F(ChainFixture, ClonesTakeNewIdentifiersAndShareMemberPaths)
{
    Path first = Walk({&F, &a, &G1});
    ComplexPath chain(first);
    ComplexPath clone = chain.Clone();
    ComplexPath other = chain.Clone();
    EXPECT_NE(clone.Id(), chain.Id());
    EXPECT_NE(clone.Id(), other.Id());
    // The two clones are taken back to back, so their numbers are consecutive, say 7 and 8.
    // Nothing that draws an identifier may come between the two Clone calls.
    EXPECT_EQ(other.Id(), clone.Id() + 1);
    EXPECT_EQ(&clone.First(), &F);
    EXPECT_EQ(&clone.Last(), &G1);

    // Appending to a clone leaves the source as it was.
    Path next = Walk({&G1, &b, &S});
    clone.AddPath(next);
    EXPECT_EQ(chain.Count(), 1);
    // Count gives member paths, not nodes: two here, although the clone runs over five different
    // nodes.
    EXPECT_EQ(clone.Count(), 2);
}

TEST_F(ChainFixture, ValidateNextPathComparesNodesByIdentity)
{
    Path first = Walk({&F, &a, &G1});
    ComplexPath chain(first);
    PathNode twin(gold1Point); // same coordinates and point, another object
    Path fromTwin = Walk({&twin, &b, &S});
    // The valid case: it begins with the very object that ends the chain, G1, and its other nodes
    // b and S are new. The shared joint does not count as a repeat.
    Path fromLast = Walk({&G1, &b, &S});
    Path backToFinish = Walk({&G1, &c, &F});
    Path throughA = Walk({&G1, &a, &S});
    EXPECT_FALSE(chain.ValidateNextPath(fromTwin));
    EXPECT_TRUE(chain.ValidateNextPath(fromLast));
    EXPECT_FALSE(chain.ValidateNextPath(backToFinish));
    // Here only the plain node a repeats, so the check covers nodes inside a member path and not
    // just its ends.
    EXPECT_FALSE(chain.ValidateNextPath(throughA));
    EXPECT_FALSE(chain.ValidateNextPath(Walk({&F, &c})));

    ComplexPath same(first);
    EXPECT_FALSE(ComplexPath(first).ValidateNextPath(first)); // starts at F, not at the last node
    // A one-node path leaves G1 as the last node of the chain, so the refusal below cannot come
    // from a wrong starting node.
    Path loop = Walk({&G1});
    same.AddPath(loop);
    EXPECT_FALSE(same.ValidateNextPath(loop)); // already a member
}

TEST_F(ChainFixture, ContainsStationaryPointLooksAtEndsOnly)
{
    Path first = Walk({&F, &G2, &G1}); // G2 in the middle never happens in a search
    ComplexPath chain(first);
    EXPECT_TRUE(chain.ContainsStationaryPoint(finishPoint));
    EXPECT_TRUE(chain.ContainsStationaryPoint(gold1Point));
    EXPECT_FALSE(chain.ContainsStationaryPoint(gold2Point));
    EXPECT_FALSE(chain.ContainsStationaryPoint(startPoint));
    // Equal to gold1Point in coordinates and type, yet not found, because points are matched by
    // address.
    StationaryPoint lookalike({0, 0}, StationaryPoint::Type::Gold);
    EXPECT_FALSE(chain.ContainsStationaryPoint(lookalike));
    Path last = Walk({&G1, &b, &S});
    chain.AddPath(last);
    EXPECT_TRUE(chain.ContainsStationaryPoint(startPoint));
}

TEST_F(ChainFixture, MakeCompletePathListsEachJointOnce)
{
    Path one = Walk({&F, &a, &G1});
    EXPECT_EQ(Text(ComplexPath(one).MakeCompletePath()), "0,2 0,1 0,0");

    // G1 and G2 are not neighbours; a path takes nodes in the given order without asking that they
    // touch.
    Path golds = Walk({&G1, &G2});
    Path last = Walk({&G2, &b, &S});
    ComplexPath chain(one);
    chain.AddPath(golds);
    chain.AddPath(last);
    Path complete = chain.MakeCompletePath();
    // The members hold 3 + 2 + 3 = 8 entries, and the joints G1 and G2 each occur twice, which
    // leaves 6.
    EXPECT_EQ(Text(complete), "0,2 0,1 0,0 2,2 1,0 2,0");
    EXPECT_EQ(&complete[3], &G2);
    // An empty chain flattens to an empty path, whereas asking it for its first or last node
    // throws.
    EXPECT_EQ(ComplexPath().MakeCompletePath().Count(), 0);
}

TEST(PathModel, ReversePathToPositionsRunsLastToFirst)
{
    PathNode n1(glm::ivec2{2, 5}), n2(glm::ivec2{2, 4}), n3(glm::ivec2{1, 4});
    Path path;
    path.AddNode(n1);
    path.AddNode(n2);
    path.AddNode(n3);
    const std::vector<glm::vec3> reverse = path.ReversePathToPositions();
    // Board (x, z) becomes world (x, 0, z), so n3 at (1, 4) comes first as (1, 0, 4). The forward
    // list below shows that the path itself keeps its order.
    EXPECT_EQ(reverse, (std::vector<glm::vec3>{{1, 0, 4}, {2, 0, 4}, {2, 0, 5}}));
    EXPECT_EQ(path.PathToPositions(), (std::vector<glm::vec3>{{2, 0, 5}, {2, 0, 4}, {1, 0, 4}}));
    EXPECT_TRUE(path.ContainsNode(n2));
    PathNode twin(glm::ivec2{2, 4});
    EXPECT_FALSE(path.ContainsNode(twin));
    Path clone = path.Clone();
    clone.AddNode(twin);
    EXPECT_EQ(path.Count(), 3);
    EXPECT_EQ(&clone[1], &n2);
}

TEST(PathModel, EmptyPathsChainsAndLinksAreOutOfRange)
{
    Path empty;
    EXPECT_THROW(empty.First(), std::out_of_range);
    EXPECT_THROW(empty.Last(), std::out_of_range);
    PathNode node(glm::ivec2{0, 0});
    empty.AddNode(node);
    EXPECT_THROW(empty[1], std::out_of_range);
    // Negative indices are refused like those past the end, so callers may rely on the exception
    // for both.
    EXPECT_THROW(empty[-1], std::out_of_range);
    ComplexPath none;
    EXPECT_THROW(none.First(), std::out_of_range);
    EXPECT_THROW(none.Last(), std::out_of_range);
    // Indexing a node reaches its links, and none has been added yet.
    EXPECT_THROW(node[0], std::out_of_range);
    StationaryPoint point({0, 0}, StationaryPoint::Type::Start);
    node.AddLink(point, PathDirection::Left, empty);
    EXPECT_EQ(node.Count(), 1);
    // The link keeps the address of the path, so the path must stay alive and in place while the
    // link is used.
    EXPECT_EQ(node[0].path, &empty);
    EXPECT_THROW(node[1], std::out_of_range);
}

TEST(PathModel, NodeConstructors)
{
    PathNode plain;
    // A default node reports (0, 0), the same as a node really placed there, so coordinates alone
    // cannot tell whether it was set.
    EXPECT_EQ(plain.Coords(), glm::ivec2(0, 0));
    EXPECT_FALSE(plain.IsStationaryPoint());
    EXPECT_EQ(plain.Count(), 0);
    StationaryPoint gold({3, 4}, StationaryPoint::Type::Gold);
    PathNode onGold(gold);
    EXPECT_EQ(onGold.Coords(), glm::ivec2(3, 4));
    EXPECT_TRUE(onGold.IsStationaryPoint());
    EXPECT_EQ(onGold.StationaryPoint(), &gold);
}

} // namespace
