/*
 * Tests the XML node through VyXML: attributes, the child list with its positions and growth,
 * typed values, and the release of subtrees. Child positions count from 1, and position 0 appends.
 * The list is a separate object in fNodeList, which is null again once the last child is deleted.
 * Nodes are held by shared_ptr, so the release tests keep some of them alive from outside and
 * watch others through weak_ptr.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"
#include "xml/TXMLNode.h"
#include "xml/VyXML.h"

namespace {

// Makes a node outside any tree, ready for InsertChildNode, with the Name attribute by which the
// tests recognise it.
std::shared_ptr<VyXML> Named(const std::string& name) {
  auto node = std::make_shared<VyXML>();
  node->Init();
  node->SetAttribute("Name", name);
  return node;
}

TEST(TXMLNodeTest, NewNodeIsEmpty) {
  VyXML node;
  EXPECT_EQ(node.GetAttribute("Name"), "");
  EXPECT_EQ(node.GetValue(), "");
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  // Without children the index is left alone, whereas a pass over real children ends with it one
  // past the last.
  EXPECT_FALSE(node.IterateChildren(index, child));
  EXPECT_EQ(index, 0);
}

TEST(TXMLNodeTest, AttributeNamesIgnoreCaseAndKeepTheFirstSpelling) {
  VyXML node;
  node.SetAttribute("Name", "A");
  node.SetAttribute("Type", "t");
  // The value is replaced in place, so the count stays at 2 and no second entry appears.
  node.SetAttribute("name", "B");
  EXPECT_EQ(node.GetAttribute("NAME"), "B");
  EXPECT_EQ(node.fAttributeNames[0], "Name");
  EXPECT_EQ(node.fAttributeCount, 2);
}

TEST(TXMLNodeTest, TwentySeventhAttributeIsRefusedWithMessage) {
  RecordedMessages messages;
  VyXML node;
  for (int i = 1; i <= 26; ++i) node.SetAttribute(std::string("A").append(std::to_string(i)), std::to_string(i));
  EXPECT_TRUE(messages.texts.empty());
  // The node is full at 26. The new attribute is dropped, with the message as the sign of it, and
  // the count stays as it was.
  node.SetAttribute("A27", "27");
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Exceeded MaxAttribute for XMLNode"});
  EXPECT_EQ(node.fAttributeCount, 26);
  EXPECT_EQ(node.GetAttribute("A27"), "");
  EXPECT_EQ(node.GetAttribute("A26"), "26");
  node.SetAttribute("a1", "one");  // replacing still works when full
  EXPECT_EQ(node.GetAttribute("A1"), "one");
}

TEST(TXMLNodeTest, InsertAndDeleteChildrenByPosition) {
  VyXML node;
  node.InsertChildNode(0, Named("a"));
  // Position 0 appends, so b follows a. A position from 1 up inserts before the child that stands
  // there, and the count plus one, here 4 with three children, appends as well.
  node.InsertChildNode(0, Named("b"));
  node.InsertChildNode(1, Named("c"));
  EXPECT_EQ(ChildNames(node), "c,a,b");
  node.InsertChildNode(4, Named("d"));
  EXPECT_EQ(ChildNames(node), "c,a,b,d");
  node.InsertChildNode(3, Named("e"));
  EXPECT_EQ(ChildNames(node), "c,a,e,b,d");
  node.DeleteChildNodeAt(1);
  EXPECT_EQ(ChildNames(node), "a,e,b,d");
  // Four children are left at this point, so position 4 removes d.
  node.DeleteChildNodeAt(4);
  node.DeleteChildNodeAt(9);  // outside: nothing
  EXPECT_EQ(ChildNames(node), "a,e,b");
}

TEST(TXMLNodeTest, DeletingTheOnlyChildDropsTheList) {
  VyXML node;
  auto kept = Named("only");
  node.InsertChildNode(0, kept);
  node.DeleteChildNodeAt(1);
  EXPECT_EQ(node.fNodeList, nullptr);
  EXPECT_EQ(kept->GetAttribute("Name"), "only");  // the removed node is unchanged
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  EXPECT_FALSE(node.IterateChildren(index, child));
  node.InsertChildNode(0, Named("x"));
  // The new list starts again at the default capacity of 5.
  EXPECT_EQ(node.fNodeList->fMaxNode, 5);
}

TEST(TXMLNodeTest, IterationProtocol) {
  VyXML node;
  node.InsertChildNode(0, Named("a"));
  node.InsertChildNode(0, Named("b"));
  std::int64_t index = 0;
  std::shared_ptr<VyXML> child;
  ASSERT_TRUE(node.IterateChildren(index, child));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(child->GetAttribute("Name"), "a");
  ASSERT_TRUE(node.IterateChildren(index, child));
  EXPECT_EQ(child->GetAttribute("Name"), "b");
  // The failing call still moves the index to 3, one past the two children, but leaves child at b.
  // A loop must therefore go by the return value and not by child.
  EXPECT_FALSE(node.IterateChildren(index, child));
  EXPECT_EQ(index, 3);
  EXPECT_EQ(child->GetAttribute("Name"), "b");
}

TEST(TXMLNodeTest, ChildListCapacityGrowsByDoubling) {
  VyXML node;
  // Five nodes fill the default capacity exactly, so the list has not grown yet.
  for (int i = 0; i < 5; ++i) node.CreateChildNode(0, 1);
  EXPECT_EQ(node.fNodeList->fMaxNode, 5);
  // The vector has one entry more than the capacity: 5 + 1 here and 10 + 1 after the growth.
  EXPECT_EQ(node.fNodeList->fNodes.size(), 6u);
  auto sixth = node.CreateChildNode(0, 1);
  EXPECT_EQ(node.fNodeList->fMaxNode, 10);
  EXPECT_EQ(node.fNodeList->fNodes.size(), 11u);
  // Storage starts at index 0 although positions count from 1, so the sixth child is at 5.
  EXPECT_EQ(node.fNodeList->fNodes[5], sixth);

  VyXML presized;
  presized.PreallocateNodeList(1);
  presized.CreateChildNode(0, 1);
  presized.CreateChildNode(0, 1);
  EXPECT_EQ(presized.fNodeList->fMaxNode, 2);
  // The capacity goes from 1 to 2 to 4, so the third child leaves one place free.
  presized.CreateChildNode(0, 1);
  EXPECT_EQ(presized.fNodeList->fMaxNode, 4);
  EXPECT_EQ(presized.fNodeList->fNodeCount, 3);
}

TEST(TXMLNodeTest, PreallocateReplacesTheListAndZeroDoesNothing) {
  VyXML node;
  node.CreateChildNode(0, 1);
  node.PreallocateNodeList(0);
  EXPECT_EQ(node.fNodeList->fNodeCount, 1);
  // The old list goes together with its child, so a caller must preallocate before adding
  // children.
  node.PreallocateNodeList(3);
  EXPECT_EQ(node.fNodeList->fNodeCount, 0);
  EXPECT_EQ(node.fNodeList->fMaxNode, 3);
}

TEST(TXMLNodeTest, ValueCreatorsAndGetters) {
  VyXML node;
  node.CreateChildNodeNameValue("Plain", "a > b");
  node.CreateChildNodeNameValue("Less", "a < b");
  node.CreateChildNodeNameValue("Amp", "R&D");
  node.CreateChildNodeNameIntValue("Int", -45);
  node.CreateChildNodeNameBoolValue("Bool", true);
  // Empty text makes no node here, so the seven calls yield six children.
  node.CreateChildCDATANodeNameValue("Empty", "");
  node.CreateChildCDATANodeNameValue("Raw", "x<y");
  const auto children = Children(node);
  ASSERT_EQ(children.size(), 6u);
  EXPECT_EQ(children[0]->GetValue(), "a > b");
  // A < or & makes the plain creator wrap the text, and the wrapper becomes part of the value; a >
  // alone does not. The CDATA creator stores the bare text and marks the node as type 4 instead.
  EXPECT_EQ(children[1]->GetValue(), "<![CDATA[a < b]]>");
  EXPECT_EQ(children[2]->GetValue(), "<![CDATA[R&D]]>");
  EXPECT_EQ(children[3]->GetValue(), "-45");
  EXPECT_EQ(children[3]->GetIntValue(), -45);
  EXPECT_EQ(children[4]->GetValue(), "true");
  EXPECT_EQ(children[5]->fNodeType, 4);
  EXPECT_EQ(children[5]->GetValue(), "x<y");
}

TEST(TXMLNodeTest, TypedReadingOfValues) {
  VyXML node;
  // Fractions are cut off towards zero, so -3.7 gives -3 and not -4. Text that is no number reads
  // as 0.
  const std::pair<const char*, std::int64_t> ints[] = {{"12.9", 12}, {"-3.7", -3}, {"", 0}, {"abc", 0}};
  for (const auto& [text, expected] : ints) {
    node.SetValue(text);
    EXPECT_EQ(node.GetIntValue(), expected) << text;
  }
  // The word true counts in either case, but 1 and yes, which other formats accept, read as false.
  const std::pair<const char*, bool> bools[] = {{"TRUE", true}, {"true", true}, {"1", false}, {"yes", false}};
  for (const auto& [text, expected] : bools) {
    node.SetValue(text);
    EXPECT_EQ(node.GetBoolValue(), expected) << text;
  }
}

TEST(TXMLNodeTest, PointAndRectAttributes) {
  VyXML node;
  node.CreateChildNodeNamePointValue("P", 3, -4);
  node.CreateChildNodenameRectValue("R", 1, 2, 3, 4);
  const auto children = Children(node);
  std::int64_t h = 9, v = 9;
  children[0]->GetPointValue(h, v);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(v, -4);
  const TXMLNode& rect = *children[1];
  ASSERT_EQ(rect.fAttributeCount, 5);
  const char* names[] = {"Name", "Top", "Left", "Bottom", "Right"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rect.fAttributeNames[i], names[i]);
  std::int64_t top = 0, left = 0, bottom = 0, right = 0;
  rect.GetRectValue(top, left, bottom, right);
  EXPECT_EQ((std::vector<std::int64_t>{top, left, bottom, right}), (std::vector<std::int64_t>{1, 2, 3, 4}));
  VyXML bare;
  // h and v still hold 3 and -4 here, so the zeros show that missing attributes overwrite the
  // outputs.
  bare.GetPointValue(h, v);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(v, 0);
}

TEST(TXMLNodeTest, InitNodeStartsOver) {
  VyXML node;
  node.SetAttribute("Name", "A");
  node.SetAttribute("X", "1");
  node.CreateChildNode(0, 1);
  node.InitNode(2);
  EXPECT_EQ(node.fNodeType, 2);
  EXPECT_EQ(node.fNodeList, nullptr);
  EXPECT_EQ(node.GetAttribute("X"), "");
  node.SetAttribute("Name", "B");
  // A count of 1 shows that Name was added afresh and that no old entry is still counted.
  EXPECT_EQ(node.fAttributeCount, 1);
  EXPECT_EQ(node.GetAttribute("Name"), "B");
}

TEST(TXMLNodeTest, FreeNodesReleasesTheWholeSubtree) {
  VyXML doc;
  doc.Init();
  auto root = doc.CreateChildNode(0, 1);
  auto held = root->CreateChildNode(0, 1);
  held->CreateChildNode(0, 1);
  // The weak pointer watches the grandchild without keeping it alive.
  std::weak_ptr<VyXML> grandchild = held->fNodeList->fNodes[0];
  doc.FreeNodes();
  EXPECT_EQ(doc.fNodeList, nullptr);
  // FreeNodes also clears the lists further down, so a node held from outside survives but loses
  // its children.
  EXPECT_EQ(root->fNodeList, nullptr);
  EXPECT_EQ(held->fNodeList, nullptr);  // freed although still held here
  EXPECT_TRUE(grandchild.expired());
}

TEST(TXMLNodeTest, DestroyingADocumentKeepsChildrenHeldElsewhere) {
  std::shared_ptr<VyXML> held;
  std::weak_ptr<VyXML> dropped;
  {
    VyXML doc;
    held = doc.CreateChildNode(0, 1);
    held->CreateChildNode(0, 1);
    dropped = doc.CreateChildNode(0, 1);
  }
  // Destruction goes by ownership, unlike FreeNodes: this node had no other owner, while held
  // lives on with its own child.
  EXPECT_TRUE(dropped.expired());
  ASSERT_NE(held->fNodeList, nullptr);
  EXPECT_EQ(held->fNodeList->fNodeCount, 1);
}

TEST(TXMLNodeTest, VeryDeepTreesAreDestroyedWithoutRecursion) {
  auto doc = std::make_unique<VyXML>();
  std::shared_ptr<VyXML> node = doc->CreateChildNode(0, 1);
  for (int i = 0; i < 100000; ++i) node = node->CreateChildNode(0, 1);
  // Until this reset the test itself owns the deepest node, which would then outlive the document.
  node.reset();
  doc.reset();  // a recursive release would overflow the stack here
  VyXML freed;
  node = freed.CreateChildNode(0, 1);
  for (int i = 0; i < 100000; ++i) node = node->CreateChildNode(0, 1);
  node.reset();
  // FreeNodes has to cope with the same depth as the destructor.
  freed.FreeNodes();
  EXPECT_EQ(freed.fNodeList, nullptr);
}

}  // namespace
