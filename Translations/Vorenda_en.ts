<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>StoreFolderCopyDialog</name>
    <message numerus="yes">
        <source>%1 of %n file(s) copied</source>
        <translation>
            <numerusform>%1 of %n file copied</numerusform>
            <numerusform>%1 of %n files copied</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StoreHolderWatch</name>
    <message numerus="yes">
        <source>The Store Folder %1 was last used by Vorenda on the computer &quot;%2&quot;, which has not given it up.

Vorenda watches for %n second(s) whether it still runs there, and starts once it sees that it does not.</source>
        <comment>the folder, then the computer</comment>
        <translation>
            <numerusform>The Store Folder %1 was last used by Vorenda on the computer &quot;%2&quot;, which has not given it up.

Vorenda watches for %n second whether it still runs there, and starts once it sees that it does not.</numerusform>
            <numerusform>The Store Folder %1 was last used by Vorenda on the computer &quot;%2&quot;, which has not given it up.

Vorenda watches for %n seconds whether it still runs there, and starts once it sees that it does not.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StoreThereQuestion</name>
    <message numerus="yes">
        <source>Its list of cabinets was last saved on %1 and names %n cabinet(s).</source>
        <comment>the date and time the list was saved</comment>
        <translation>
            <numerusform>Its list of cabinets was last saved on %1 and names %n cabinet.</numerusform>
            <numerusform>Its list of cabinets was last saved on %1 and names %n cabinets.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VorendaMain</name>
    <message numerus="yes">
        <source>The list of cabinets did not name every cabinet in the store folder. These are shown again: %1, and %n more.</source>
        <comment>the names of the first cabinets</comment>
        <translation>
            <numerusform>The list of cabinets did not name every cabinet in the store folder. These are shown again: %1, and %n more.</numerusform>
            <numerusform>The list of cabinets did not name every cabinet in the store folder. These are shown again: %1, and %n more.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) that are not UTF-8 were read as Latin-1.</source>
        <translation>
            <numerusform>%n character that is not UTF-8 was read as Latin-1.</numerusform>
            <numerusform>%n characters that are not UTF-8 were read as Latin-1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) that could not be read were replaced by &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n character that could not be read was replaced by &quot;%1&quot;.</numerusform>
            <numerusform>%n characters that could not be read were replaced by &quot;%1&quot;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n &quot;&amp;&quot; or &quot;&lt;&quot; that began no markup were read as the characters they are.</source>
        <translation>
            <numerusform>%n &quot;&amp;&quot; or &quot;&lt;&quot; that began no markup was read as the character it is.</numerusform>
            <numerusform>%n &quot;&amp;&quot; or &quot;&lt;&quot; that began no markup were read as the characters they are.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cabinet(s) of the list could not be read; each one whose file is in the store folder is shown again.</source>
        <translation>
            <numerusform>%n cabinet of the list could not be read; each one whose file is in the store folder is shown again.</numerusform>
            <numerusform>%n cabinets of the list could not be read; each one whose file is in the store folder is shown again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n &quot;]]&gt;&quot; in a text were read as the characters they are.</source>
        <translation>
            <numerusform>%n &quot;]]&gt;&quot; in a text was read as the characters it is.</numerusform>
            <numerusform>%n &quot;]]&gt;&quot; in a text were read as the characters they are.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) the program cannot use were reset to ones it can: %1.</source>
        <translation>
            <numerusform>%n value the program cannot use was reset to one it can: %1.</numerusform>
            <numerusform>%n values the program cannot use were reset to ones it can: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, and %n more</source>
        <comment>the first ids</comment>
        <translation>
            <numerusform>%1, and %n more</numerusform>
            <numerusform>%1, and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The list of cabinets, %1, names %n cabinet(s) by an id that Vorenda cannot use: %2. No cabinet is opened for it, and the list keeps naming it as it is.</source>
        <translation>
            <numerusform>The list of cabinets, %1, names %n cabinet by an id that Vorenda cannot use: %2. No cabinet is opened for it, and the list keeps naming it as it is.</numerusform>
            <numerusform>The list of cabinets, %1, names %n cabinets by an id that Vorenda cannot use: %2. No cabinet is opened for them, and the list keeps naming them as they are.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VorendaShelf</name>
    <message numerus="yes">
        <source>%n Categories</source>
        <translation>
            <numerusform>%n Category</numerusform>
            <numerusform>%n Categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Items</source>
        <translation>
            <numerusform>%n Item</numerusform>
            <numerusform>%n Items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n Categories</source>
        <translation>
            <numerusform>%1/%n Category</numerusform>
            <numerusform>%1/%n Categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n Items</source>
        <translation>
            <numerusform>%1/%n Item</numerusform>
            <numerusform>%1/%n Items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to remove the following %n items?</source>
        <translation>
            <numerusform>Are you sure you want to remove the following item?</numerusform>
            <numerusform>Are you sure you want to remove the following %n items?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) to programs left out: a link brings an address, never a program to run.</source>
        <translation>
            <numerusform>%n link to a program left out: a link brings an address, never a program to run.</numerusform>
            <numerusform>%n links to programs left out: a link brings an address, never a program to run.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The copies kept of its damaged data file (%n, named with &quot;.damaged-&quot; in the Store Folder) are deleted too. They may hold items the cabinet could not read.</source>
        <translation>
            <numerusform>The copy kept of its damaged data file (%n, named with &quot;.damaged-&quot; in the Store Folder) is deleted too. It may hold items the cabinet could not read.</numerusform>
            <numerusform>The copies kept of its damaged data file (%n, named with &quot;.damaged-&quot; in the Store Folder) are deleted too. They may hold items the cabinet could not read.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) that are not UTF-8 were read as Latin-1.</source>
        <translation>
            <numerusform>%n character that is not UTF-8 was read as Latin-1.</numerusform>
            <numerusform>%n characters that are not UTF-8 were read as Latin-1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) that could not be read were replaced by &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n character that could not be read was replaced by &quot;%1&quot;.</numerusform>
            <numerusform>%n characters that could not be read were replaced by &quot;%1&quot;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) there could not be read whole.</source>
        <translation>
            <numerusform>%n item there could not be read whole.</numerusform>
            <numerusform>%n items there could not be read whole.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n &quot;&amp;&quot; or &quot;&lt;&quot; that began no markup were read as the characters they are.</source>
        <translation>
            <numerusform>%n &quot;&amp;&quot; or &quot;&lt;&quot; that began no markup was read as the character it is.</numerusform>
            <numerusform>%n &quot;&amp;&quot; or &quot;&lt;&quot; that began no markup were read as the characters they are.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n &quot;]]&gt;&quot; in a text were read as the characters they are.</source>
        <translation>
            <numerusform>%n &quot;]]&gt;&quot; in a text was read as the characters it is.</numerusform>
            <numerusform>%n &quot;]]&gt;&quot; in a text were read as the characters they are.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) the cabinet cannot use were reset to ones it can: %1.</source>
        <translation>
            <numerusform>%n value the cabinet cannot use was reset to one it can: %1.</numerusform>
            <numerusform>%n values the cabinet cannot use were reset to ones it can: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <comment>the names of the first items</comment>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WelcomeDialog</name>
    <message numerus="yes">
        <source>%n items added</source>
        <translation>
            <numerusform>%n item added</numerusform>
            <numerusform>%n items added</numerusform>
        </translation>
    </message>
</context>
</TS>
