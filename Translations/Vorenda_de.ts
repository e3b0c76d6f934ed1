<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialogClass</name>
    <message>
        <source>About Vorenda</source>
        <translation>Über Vorenda</translation>
    </message>
    <message>
        <source>v%1.%2.%3</source>
        <translation>v%1.%2.%3</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AddProgressWidget</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsetzen</translation>
    </message>
</context>
<context>
    <name>AddProgressWidgetClass</name>
    <message>
        <source>Adding items to Vorenda</source>
        <translation>Objekte werden zu Vorenda hinzugefügt</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>BookmarksWarningDialogClass</name>
    <message>
        <source>Bookmarks contain subfolders. What would you like to do?</source>
        <translation>Die Lesezeichen enthalten Unterordner. Was möchten Sie tun?</translation>
    </message>
    <message>
        <source>Create subcategories for those subfolders and keep the same hierarchy.</source>
        <translation>Für diese Unterordner Unterkategorien anlegen und die Hierarchie beibehalten.</translation>
    </message>
    <message>
        <source>Recurse subfolders but don&apos;t create subcategories.</source>
        <translation>Unterordner durchsuchen, aber keine Unterkategorien anlegen.</translation>
    </message>
    <message>
        <source>Skip subfolders.</source>
        <translation>Unterordner überspringen.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FailedSaves</name>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2): %3</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Vorenda could not save %1 to %2:
%3

The latest changes are not on the disk yet. Vorenda saves them by itself once the cause is removed.</source>
        <translation>Vorenda konnte %1 nicht in %2 speichern:
%3

Die letzten Änderungen sind noch nicht auf der Festplatte. Vorenda speichert sie von selbst, sobald die Ursache behoben ist.</translation>
    </message>
</context>
<context>
    <name>FeedbackMail</name>
    <message>
        <source>Vorenda %1</source>
        <translation>Vorenda %1</translation>
    </message>
    <message>
        <source>Customer Feedback</source>
        <translation>Rückmeldung zu Vorenda</translation>
    </message>
    <message>
        <source>No mail program could be opened. Please write to %1.</source>
        <translation>Es konnte kein E-Mail-Programm geöffnet werden. Bitte schreiben Sie an %1.</translation>
    </message>
</context>
<context>
    <name>FileErrorText</name>
    <message>
        <source>No space left on device</source>
        <translation>Kein Speicherplatz mehr auf dem Gerät</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Speicherkontingent überschritten</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Das Dateisystem ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Vorgang nicht zulässig</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Ordner nicht gefunden</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Kein Ordner</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Ordner</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Dateiname zu lang</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Datei zu groß</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>Zu viele offene Dateien im System</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele Ebenen symbolischer Verknüpfungen</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Gerät oder Ressource belegt</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Programmdatei in Gebrauch</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>Veraltetes Datei-Handle</translation>
    </message>
    <message>
        <source>The file was cut short.</source>
        <translation>Die Datei wurde nicht vollständig geschrieben.</translation>
    </message>
    <message>
        <source>The file is not open.</source>
        <translation>Die Datei ist nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>FolderWarningDialog</name>
    <message>
        <source>subcategory</source>
        <translation>Unterkategorie</translation>
    </message>
    <message>
        <source>category</source>
        <translation>Kategorie</translation>
    </message>
</context>
<context>
    <name>FolderWarningDialogClass</name>
    <message>
        <source>The item:</source>
        <translation>Das Objekt:</translation>
    </message>
    <message>
        <source>is a folder. What would you like to do?</source>
        <translation>ist ein Ordner. Was möchten Sie tun?</translation>
    </message>
    <message>
        <source>Create a new %1 for this folder and add its contents.</source>
        <translation>Für diesen Ordner eine neue %1 anlegen und seinen Inhalt hinzufügen.</translation>
    </message>
    <message>
        <source>Add its contents but don&apos;t create any %1.</source>
        <translation>Seinen Inhalt hinzufügen, aber keine %1 anlegen.</translation>
    </message>
    <message>
        <source>Just add the folder as an item.</source>
        <translation>Nur den Ordner als Objekt hinzufügen.</translation>
    </message>
    <message>
        <source>Skip folder.</source>
        <translation>Ordner überspringen.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>GetPasswordDialog</name>
    <message>
        <source>The password is incorrect. Please try again.</source>
        <translation>Das Passwort ist falsch. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Remember the password is case sensitive.</source>
        <translation>Beachten Sie beim Passwort die Groß- und Kleinschreibung.</translation>
    </message>
</context>
<context>
    <name>GetPasswordWidgetClass</name>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>The password is incorrect. Please try again.</source>
        <translation>Das Passwort ist falsch. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HelpWidget</name>
    <message>
        <source>:/Resources/Help/mac/en/gettingstarted.txt</source>
        <translation>:/Resources/Help/mac/de/gettingstarted.txt</translation>
    </message>
</context>
<context>
    <name>HelpWidgetClass</name>
    <message>
        <source>Vorenda Quick Start Guide</source>
        <translation>Vorenda – Erste Schritte</translation>
    </message>
</context>
<context>
    <name>HotkeyFieldsCheck</name>
    <message>
        <source>%1 is held by another program, often the window manager, so it does nothing here. Choose another key.</source>
        <translation>%1 ist von einem anderen Programm belegt, oft vom Fenstermanager, und bewirkt hier nichts. Wählen Sie eine andere Taste.</translation>
    </message>
</context>
<context>
    <name>HotkeyRefusal</name>
    <message>
        <source>%1 quits the program, so it cannot be a hotkey.</source>
        <translation>%1 beendet das Programm und kann daher kein Tastenkürzel sein.</translation>
    </message>
    <message>
        <source>%1 already shows the cabinet “%2”.</source>
        <translation>%1 zeigt bereits den Schrank „%2“ an.</translation>
    </message>
    <message>
        <source>%1 is already the hotkey of “%2”.</source>
        <translation>%1 ist bereits das Tastenkürzel von „%2“.</translation>
    </message>
    <message>
        <source>Show All Cabinets</source>
        <translation>Alle Schränke anzeigen</translation>
    </message>
    <message>
        <source>Hide All Cabinets</source>
        <translation>Alle Schränke ausblenden</translation>
    </message>
    <message>
        <source>Quick Search</source>
        <translation>Schnellsuche</translation>
    </message>
</context>
<context>
    <name>HotkeyWidget</name>
    <message>
        <source>None</source>
        <translation>Keins</translation>
    </message>
</context>
<context>
    <name>HttpRequest</name>
    <message>
        <source>The request was cancelled.</source>
        <translation>Die Anfrage wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The request could not be made.</source>
        <translation>Die Anfrage konnte nicht gestellt werden.</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The server&apos;s reply did not arrive in time.</source>
        <translation>Die Antwort des Servers ist nicht rechtzeitig eingetroffen.</translation>
    </message>
    <message>
        <source>The server could not be reached or did not deliver the file.</source>
        <translation>Der Server war nicht erreichbar oder hat die Datei nicht geliefert.</translation>
    </message>
    <message>
        <source>The server&apos;s reply could not be read.</source>
        <translation>Die Antwort des Servers konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>InstanceStart</name>
    <message>
        <source>Vorenda is running already, but it did not answer when it was asked to show its cabinets.

It may be busy, or it may hang. If none of its windows comes up, end it (in the system monitor, for example) and start Vorenda again.</source>
        <translation>Vorenda läuft bereits, hat aber nicht geantwortet, als es gebeten wurde, seine Schränke anzuzeigen.

Es ist vielleicht beschäftigt oder hängt. Wenn keines seiner Fenster erscheint, beenden Sie es (zum Beispiel in der Systemüberwachung) und starten Sie Vorenda erneut.</translation>
    </message>
    <message>
        <source>Vorenda is running already, but this start cannot reach it at %1 (%2).

If none of its windows comes up, end it (in the system monitor, for example) and start Vorenda again.</source>
        <comment>where it was asked, then why it failed</comment>
        <translation>Vorenda läuft bereits, aber dieser Start kann es unter %1 nicht erreichen (%2).

Wenn keines seiner Fenster erscheint, beenden Sie es (zum Beispiel in der Systemüberwachung) und starten Sie Vorenda erneut.</translation>
    </message>
    <message>
        <source>Vorenda cannot start: it finds no folder of yours alone for the lock that keeps it from running twice.

The folder that XDG_RUNTIME_DIR names, or else one in the temporary folder or in your cache folder, must belong to you and be closed to other users.</source>
        <translation>Vorenda kann nicht starten: Es findet keinen Ordner, der nur Ihnen gehört, für die Sperre, die verhindert, dass es zweimal läuft.

Der Ordner, den XDG_RUNTIME_DIR nennt, oder sonst einer im temporären Ordner oder in Ihrem Cache-Ordner muss Ihnen gehören und für andere Benutzer verschlossen sein.</translation>
    </message>
</context>
<context>
    <name>ItemPropertiesDialog</name>
    <message>
        <source>Are you sure you want to delete the tag &apos;%1&apos;? This action cannot be undone.</source>
        <translation>Möchten Sie das Schlagwort „%1“ wirklich löschen? Dieser Schritt kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>not made: %1</source>
        <translation>nicht erstellt: %1</translation>
    </message>
</context>
<context>
    <name>ItemPropertiesDialogClass</name>
    <message>
        <source>Vorenda Properties</source>
        <translation>Vorenda – Eigenschaften</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Show name.</source>
        <translation>Name anzeigen.</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Tags:  (Select from all available tags below)</source>
        <translation>Schlagwörter:  (aus allen unten wählen)</translation>
    </message>
    <message>
        <source>Add Tag</source>
        <translation>Schlagwort hinzufügen</translation>
    </message>
    <message>
        <source>450x450</source>
        <translation>450x450</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation>Bild:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>  Cabinet  </source>
        <translation>  Schrank  </translation>
    </message>
    <message>
        <source>  Categories  </source>
        <translation>  Kategorien  </translation>
    </message>
    <message>
        <source>  Items  </source>
        <translation>  Objekte  </translation>
    </message>
    <message>
        <source>  View  </source>
        <translation>  Ansicht  </translation>
    </message>
    <message>
        <source>  Personalize  </source>
        <translation>  Personalisieren  </translation>
    </message>
    <message>
        <source>  Help  </source>
        <translation>  Hilfe  </translation>
    </message>
</context>
<context>
    <name>MessageDialogClass</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>Vorenda %1.%2.%3 is available for download. It is recommended that you install this new version to keep your product updated.</source>
        <translation>Vorenda %1.%2.%3 steht zum Herunterladen bereit. Wir empfehlen Ihnen, diese neue Version zu installieren, damit Ihr Programm auf dem neuesten Stand bleibt.</translation>
    </message>
</context>
<context>
    <name>NewVersionDialogClass</name>
    <message>
        <source>&lt;b&gt;What&apos;s new:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Neuerungen:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Don&apos;t check for updates automatically.</source>
        <translation>Nicht automatisch nach Updates suchen.</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
</context>
<context>
    <name>PersonalizationWidget</name>
    <message>
        <source>None (Floating)</source>
        <translation>Keiner (frei schwebend)</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Top (Maximized)</source>
        <translation>Oben (ganzer Rand)</translation>
    </message>
    <message>
        <source>Right (Maximized)</source>
        <translation>Rechts (ganzer Rand)</translation>
    </message>
    <message>
        <source>Bottom (Maximized)</source>
        <translation>Unten (ganzer Rand)</translation>
    </message>
    <message>
        <source>Left (Maximized)</source>
        <translation>Links (ganzer Rand)</translation>
    </message>
    <message>
        <source>Set &amp;Password...</source>
        <translation>&amp;Passwort festlegen...</translation>
    </message>
    <message>
        <source>Change &amp;Password...</source>
        <translation>&amp;Passwort ändern...</translation>
    </message>
    <message>
        <source>Enter Kiosk Password</source>
        <translation>Kiosk-Passwort eingeben</translation>
    </message>
    <message>
        <source>Set Kiosk Password</source>
        <translation>Kiosk-Passwort festlegen</translation>
    </message>
    <message>
        <source>Cabinet Background Pattern</source>
        <translation>Hintergrundmuster des Schranks</translation>
    </message>
    <message>
        <source>Cabinet Background Color</source>
        <translation>Hintergrundfarbe des Schranks</translation>
    </message>
    <message>
        <source>Cabinet Text Color</source>
        <translation>Textfarbe des Schranks</translation>
    </message>
    <message>
        <source>Category Background Pattern</source>
        <translation>Hintergrundmuster der Kategorien</translation>
    </message>
    <message>
        <source>Category Background Color</source>
        <translation>Hintergrundfarbe der Kategorien</translation>
    </message>
    <message>
        <source>Category Text Color</source>
        <translation>Textfarbe der Kategorien</translation>
    </message>
    <message>
        <source>Shelf Background Pattern</source>
        <translation>Hintergrundmuster der Regale</translation>
    </message>
    <message>
        <source>Shelf Background Color</source>
        <translation>Hintergrundfarbe der Regale</translation>
    </message>
    <message>
        <source>Drop Indicator Color</source>
        <translation>Farbe der Ablagemarkierung</translation>
    </message>
    <message>
        <source>Item Selection Color</source>
        <translation>Farbe der Objektauswahl</translation>
    </message>
    <message>
        <source>Name &amp; ToolTip Background Color</source>
        <translation>Hintergrundfarbe von Namen und Tooltips</translation>
    </message>
    <message>
        <source>Name &amp; ToolTip Text Color</source>
        <translation>Textfarbe von Namen und Tooltips</translation>
    </message>
    <message>
        <source>Add &amp;New Color...</source>
        <translation>&amp;Neue Farbe hinzufügen...</translation>
    </message>
    <message>
        <source>Add &amp;New Pattern...</source>
        <translation>&amp;Neues Muster hinzufügen...</translation>
    </message>
    <message>
        <source>Select Pattern</source>
        <translation>Muster auswählen</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpeg *.jpg *.png *.tif *.tiff)</source>
        <translation>Bilder (*.bmp *.gif *.jpeg *.jpg *.png *.tif *.tiff)</translation>
    </message>
    <message>
        <source>This color cannot be removed because it isn&apos;t user-defined or is currently used in one or more styles.</source>
        <translation>Diese Farbe kann nicht entfernt werden, weil sie nicht von Ihnen angelegt wurde oder gerade in einem oder mehreren Stilen verwendet wird.</translation>
    </message>
    <message>
        <source>This pattern cannot be removed because it isn&apos;t user-defined or is currently used in one or more styles.</source>
        <translation>Dieses Muster kann nicht entfernt werden, weil es nicht von Ihnen angelegt wurde oder gerade in einem oder mehreren Stilen verwendet wird.</translation>
    </message>
    <message>
        <source>The style &quot;%1&quot; could not be saved: %2</source>
        <translation>Der Stil „%1“ konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keins</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>%1 (Modified)</source>
        <translation>%1 (geändert)</translation>
    </message>
    <message>
        <source>%1 (Modified%2)</source>
        <translation>%1 (geändert%2)</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; cannot be made</source>
        <translation>der Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>PersonalizationWidgetClass</name>
    <message>
        <source>Vorenda Personalization</source>
        <translation>Vorenda – Personalisierung</translation>
    </message>
    <message>
        <source>420x530</source>
        <translation>420x530</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Cabinet Name:</source>
        <translation>Name des Schranks:</translation>
    </message>
    <message>
        <source>Cabinet Hotkey:</source>
        <translation>Tastenkürzel des Schranks:</translation>
    </message>
    <message>
        <source>Dock cabinet to the screen edge:</source>
        <translation>Schrank am Bildschirmrand andocken:</translation>
    </message>
    <message>
        <source>QComboBox {}</source>
        <translation>QComboBox {}</translation>
    </message>
    <message>
        <source>When docked, show up this cabinet whenever:</source>
        <translation>Angedockt diesen Schrank einblenden, sobald:</translation>
    </message>
    <message>
        <source>I touch the screen edge with the mouse pointer.</source>
        <translation>ich mit dem Mauszeiger den Bildschirmrand berühre.</translation>
    </message>
    <message>
        <source>And keep the mouse there for</source>
        <translation>und die Maus dort bleibt für</translation>
    </message>
    <message>
        <source>secs.</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>But only if I am holding down the key:</source>
        <translation>aber nur, wenn ich diese Taste gedrückt halte:</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Cmd</source>
        <translation>Meta</translation>
    </message>
    <message>
        <source>Auto hide after losing the keyboard focus.</source>
        <translation>Automatisch ausblenden, wenn er den Tastaturfokus verliert.</translation>
    </message>
    <message>
        <source>Keep visible on top of other windows.</source>
        <translation>Immer im Vordergrund vor anderen Fenstern halten.</translation>
    </message>
    <message>
        <source>Show in full-screen mode.</source>
        <translation>Im Vollbildmodus anzeigen.</translation>
    </message>
    <message>
        <source>Show in kiosk mode.</source>
        <translation>Im Kioskmodus anzeigen.</translation>
    </message>
    <message>
        <source>Set &amp;Password...</source>
        <translation>&amp;Passwort festlegen...</translation>
    </message>
    <message>
        <source>Top bar:</source>
        <translation>Obere Leiste:</translation>
    </message>
    <message>
        <source>Hide top bar.</source>
        <translation>Obere Leiste ausblenden.</translation>
    </message>
    <message>
        <source>Hide search box.</source>
        <translation>Suchfeld ausblenden.</translation>
    </message>
    <message>
        <source>Hide cabinet name.</source>
        <translation>Namen des Schranks ausblenden.</translation>
    </message>
    <message>
        <source>Add hotkey to cabinet name.</source>
        <translation>Tastenkürzel an den Namen anhängen.</translation>
    </message>
    <message>
        <source>Menu bar:</source>
        <translation>Menüleiste:</translation>
    </message>
    <message>
        <source>Hide menu bar.</source>
        <translation>Menüleiste ausblenden.</translation>
    </message>
    <message>
        <source>Bottom bar:</source>
        <translation>Untere Leiste:</translation>
    </message>
    <message>
        <source>Hide bottom bar.</source>
        <translation>Untere Leiste ausblenden.</translation>
    </message>
    <message>
        <source>Hide cabinet information.</source>
        <translation>Schrankinformationen ausblenden.</translation>
    </message>
    <message>
        <source>Hide thumbnail size slider.</source>
        <translation>Größenregler ausblenden.</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>Kategorien:</translation>
    </message>
    <message>
        <source>Show full path.</source>
        <translation>Vollständigen Pfad anzeigen.</translation>
    </message>
    <message>
        <source>Show number of items.</source>
        <translation>Anzahl der Objekte anzeigen.</translation>
    </message>
    <message>
        <source>Show number of matches.</source>
        <translation>Anzahl der Treffer anzeigen.</translation>
    </message>
    <message>
        <source>Hide expand/collapse button.</source>
        <translation>Schaltfläche zum Auf- und Zuklappen ausblenden.</translation>
    </message>
    <message>
        <source>Text Font:</source>
        <translation>Schriftart:</translation>
    </message>
    <message>
        <source>Text Decoration:</source>
        <translation>Texteffekt:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Drop Shadow</source>
        <translation>Schlagschatten</translation>
    </message>
    <message>
        <source>Inner Shadow</source>
        <translation>Innerer Schatten</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Cabinet Style:</source>
        <translation>Stil des Schranks:</translation>
    </message>
    <message>
        <source>Style Settings:</source>
        <translation>Stileinstellungen:</translation>
    </message>
    <message>
        <source>Apply To &amp;Related Elements</source>
        <translation>Auf &amp;verwandte Elemente anwenden</translation>
    </message>
    <message>
        <source>Add &amp;New Color...</source>
        <translation>&amp;Neue Farbe hinzufügen...</translation>
    </message>
    <message>
        <source>Shelf Reflection Level:</source>
        <translation>Spiegelung der Regale:</translation>
    </message>
    <message>
        <source>Shelf Perspective Level:</source>
        <translation>Perspektive der Regale:</translation>
    </message>
    <message>
        <source>Back Darkness Level:</source>
        <translation>Dunkelheit der Rückwand:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PictureRefusal</name>
    <message>
        <source>there is no such file</source>
        <translation>die Datei gibt es nicht</translation>
    </message>
    <message>
        <source>it is not a file that holds a picture</source>
        <translation>es ist keine Datei, die ein Bild enthält</translation>
    </message>
    <message>
        <source>it is not a picture Vorenda can read</source>
        <translation>es ist kein Bild, das Vorenda lesen kann</translation>
    </message>
    <message>
        <source>it is too large (%1 × %2 pixels)</source>
        <translation>es ist zu groß (%1 × %2 Pixel)</translation>
    </message>
    <message>
        <source>it is too large</source>
        <translation>es ist zu groß</translation>
    </message>
    <message>
        <source>reading it took too long</source>
        <translation>das Lesen hat zu lange gedauert</translation>
    </message>
    <message>
        <source>its thumbnail could not be saved</source>
        <translation>sein Vorschaubild konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>it could not be read</source>
        <translation>es konnte nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>PreferencesWidget</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Warten</translation>
    </message>
    <message>
        <source>Please restart the program to apply the new language.</source>
        <translation>Bitte starten Sie das Programm neu, um die neue Sprache zu übernehmen.</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>The Store Folder cannot be moved into itself. Please select a folder outside the current Store Folder.</source>
        <translation>Der Ablageordner kann nicht in sich selbst verschoben werden. Bitte wählen Sie einen Ordner außerhalb des aktuellen Ablageordners.</translation>
    </message>
    <message>
        <source>Please restart the application to use the configuration from the selected Store Folder.</source>
        <translation>Bitte starten Sie das Programm neu, um die Einstellungen aus dem gewählten Ablageordner zu verwenden.</translation>
    </message>
    <message>
        <source>The new Store Folder could not be recorded in the settings.

The current Store Folder stays in use.</source>
        <translation>Der neue Ablageordner konnte nicht in den Einstellungen gespeichert werden.

Der bisherige Ablageordner wird weiter verwendet.</translation>
    </message>
    <message>
        <source>The Store Folder was successfully moved to the new location!</source>
        <translation>Der Ablageordner wurde erfolgreich an den neuen Ort verschoben!</translation>
    </message>
    <message>
        <source>The Store Folder was moved to the new location, but these files could not be saved there:

%1

Their latest changes are not on the disk yet. Vorenda saves them by itself once the cause is removed.</source>
        <translation>Der Ablageordner wurde an den neuen Ort verschoben, aber diese Dateien konnten dort nicht gespeichert werden:

%1

Ihre letzten Änderungen sind noch nicht auf der Festplatte. Vorenda speichert sie von selbst, sobald die Ursache behoben ist.</translation>
    </message>
    <message>
        <source>These files of the current Store Folder could not be saved:

%1

Their latest changes are not on the disk yet. Vorenda saves them into the current Store Folder by itself once the cause is removed; if you quit before, they are lost.</source>
        <translation>Diese Dateien des bisherigen Ablageordners konnten nicht gespeichert werden:

%1

Ihre letzten Änderungen sind noch nicht auf dem Datenträger. Vorenda speichert sie von selbst in den bisherigen Ablageordner, sobald die Ursache behoben ist; wenn Sie das Programm vorher beenden, gehen sie verloren.</translation>
    </message>
    <message>
        <source>The Store Folder could not be moved to the new location. Items that could not be copied: %1.

Reason: %2

The current Store Folder stays in use.</source>
        <translation>Der Ablageordner konnte nicht an den neuen Ort verschoben werden. Nicht kopiert werden konnten: %1.

Grund: %2

Der bisherige Ablageordner wird weiter verwendet.</translation>
    </message>
</context>
<context>
    <name>PreferencesWidgetClass</name>
    <message>
        <source>Vorenda Preferences</source>
        <translation>Vorenda – Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Cabinet</source>
        <translation>Schrank</translation>
    </message>
    <message>
        <source>Run at system startup.  (Recommended)</source>
        <translation>Beim Anmelden starten.  (Empfohlen)</translation>
    </message>
    <message>
        <source>Show cabinets in Kiosk mode at system startup.</source>
        <translation>Schränke im Kioskmodus beim Start anzeigen.</translation>
    </message>
    <message>
        <source>Automatically check for updates.</source>
        <translation>Automatisch nach Updates suchen.</translation>
    </message>
    <message>
        <source>User Interface Language:</source>
        <translation>Sprache der Oberfläche:</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Show All Cabinets:</source>
        <translation>Alle Schränke anzeigen:</translation>
    </message>
    <message>
        <source>Hide All Cabinets:</source>
        <translation>Alle Schränke ausblenden:</translation>
    </message>
    <message>
        <source>Quick Search:</source>
        <translation>Schnellsuche:</translation>
    </message>
    <message>
        <source>Store Folder</source>
        <translation>Ablageordner</translation>
    </message>
    <message>
        <source>The folder where the program stores its configuration files and data.</source>
        <translation>Der Ordner, in dem das Programm seine Einstellungen und Daten speichert.</translation>
    </message>
    <message>
        <source>Show Store Folder...</source>
        <translation>Ordner zeigen...</translation>
    </message>
    <message>
        <source>Change Store Folder...</source>
        <translation>Ordner ändern...</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Objekte</translation>
    </message>
    <message>
        <source>Single-click to open. %1+click to select.</source>
        <translation>Klick öffnet, %1+Klick wählt aus.</translation>
    </message>
    <message>
        <source>Double-click to open. Single-click to select.</source>
        <translation>Doppelklick öffnet, Klick wählt aus.</translation>
    </message>
    <message>
        <source>Maximum thumbnail size [ 32...256 ]:</source>
        <translation>Maximale Bildgröße [ 32...256 ]:</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>When adding items show names:</source>
        <translation>Namen neuer Objekte anzeigen:</translation>
    </message>
    <message>
        <source>If generic icon</source>
        <translation>Bei Standardsymbol</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Immer</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Animate items when hovering.</source>
        <translation>Objekte unter dem Mauszeiger animieren.</translation>
    </message>
    <message>
        <source>Animate items when opening (launching).</source>
        <translation>Objekte beim Öffnen (Starten) animieren.</translation>
    </message>
    <message>
        <source>Search Box</source>
        <translation>Suchfeld</translation>
    </message>
    <message>
        <source>When the cabinet is shown:</source>
        <translation>Wenn der Schrank angezeigt wird:</translation>
    </message>
    <message>
        <source>Show the most recently opened items, if any.</source>
        <translation>Die zuletzt geöffneten Objekte zeigen.</translation>
    </message>
    <message>
        <source>Clear the search box and select the first item.</source>
        <translation>Suchfeld leeren und erstes Objekt auswählen.</translation>
    </message>
    <message>
        <source>Keep the last search in the box, if any.</source>
        <translation>Letzte Suche im Suchfeld behalten.</translation>
    </message>
    <message>
        <source>425x500</source>
        <translation>425x500</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ProviderMenuKeys</name>
    <message>
        <source>Search in</source>
        <translation>Suchen in</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
</context>
<context>
    <name>QuickSearchWidget</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Results will be shown in your web browser</source>
        <translation>Die Ergebnisse erscheinen in Ihrem Webbrowser</translation>
    </message>
    <message>
        <source>Vorenda</source>
        <translation>Vorenda</translation>
    </message>
    <message>
        <source>Alt+K</source>
        <translation>Alt+K</translation>
    </message>
    <message>
        <source>Google</source>
        <translation>Google</translation>
    </message>
    <message>
        <source>Alt+G</source>
        <translation>Alt+G</translation>
    </message>
    <message>
        <source>Yahoo!</source>
        <translation>Yahoo!</translation>
    </message>
    <message>
        <source>Alt+Y</source>
        <translation>Alt+Y</translation>
    </message>
    <message>
        <source>Bing</source>
        <translation>Bing</translation>
    </message>
    <message>
        <source>Alt+B</source>
        <translation>Alt+B</translation>
    </message>
    <message>
        <source>YubNub</source>
        <translation>YubNub</translation>
    </message>
    <message>
        <source>Alt+N</source>
        <translation>Alt+N</translation>
    </message>
    <message>
        <source>Flickr</source>
        <translation>Flickr</translation>
    </message>
    <message>
        <source>Alt+F</source>
        <translation>Alt+F</translation>
    </message>
    <message>
        <source>YouTube</source>
        <translation>YouTube</translation>
    </message>
    <message>
        <source>Alt+T</source>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Wikipedia</source>
        <translation>Wikipedia</translation>
    </message>
    <message>
        <source>https://en.wikipedia.org/?search=%1</source>
        <translation>https://en.wikipedia.org/?search=%1</translation>
    </message>
    <message>
        <source>Alt+W</source>
        <translation>Alt+W</translation>
    </message>
    <message>
        <source>Delicious</source>
        <translation>Delicious</translation>
    </message>
    <message>
        <source>Alt+D</source>
        <translation>Alt+D</translation>
    </message>
    <message>
        <source>Amazon</source>
        <translation>Amazon</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <translation>Alt+A</translation>
    </message>
    <message>
        <source>Technorati</source>
        <translation>Technorati</translation>
    </message>
    <message>
        <source>Alt+I</source>
        <translation>Alt+I</translation>
    </message>
    <message>
        <source>eBay</source>
        <translation>eBay</translation>
    </message>
    <message>
        <source>Alt+E</source>
        <translation>Alt+E</translation>
    </message>
    <message>
        <source>Quick Search - %1</source>
        <translation>Schnellsuche – %1</translation>
    </message>
    <message>
        <source>Results: Not found</source>
        <translation>Ergebnisse: keine Treffer</translation>
    </message>
    <message>
        <source>Results: 1 match</source>
        <translation>Ergebnisse: 1 Treffer</translation>
    </message>
    <message>
        <source>Results: %1 matches</source>
        <translation>Ergebnisse: %1 Treffer</translation>
    </message>
</context>
<context>
    <name>QuickSearchWidgetClass</name>
    <message>
        <source>Vorenda Quick Search</source>
        <translation>Vorenda – Schnellsuche</translation>
    </message>
    <message>
        <source>Quick Search</source>
        <translation>Schnellsuche</translation>
    </message>
</context>
<context>
    <name>QuickStartDialog</name>
    <message>
        <source>Please select an existing cabinet or create a new cabinet!</source>
        <translation>Bitte wählen Sie einen vorhandenen Schrank aus oder legen Sie einen neuen Schrank an!</translation>
    </message>
    <message>
        <source>%1 Style</source>
        <translation>Stil %1</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Anpassen...</translation>
    </message>
</context>
<context>
    <name>QuickStartDialogClass</name>
    <message>
        <source>Quick Start</source>
        <translation>Schnellstart</translation>
    </message>
    <message>
        <source>Select Cabinet:</source>
        <translation>Schrank auswählen:</translation>
    </message>
    <message>
        <source>Change Cabinet Style</source>
        <translation>Stil des Schranks ändern</translation>
    </message>
    <message>
        <source>Add Category / Subcategory</source>
        <translation>Kategorie / Unterkategorie hinzufügen</translation>
    </message>
    <message>
        <source>Add Items To Cabinet</source>
        <translation>Objekte zum Schrank hinzufügen</translation>
    </message>
    <message>
        <source>Personalize Cabinet</source>
        <translation>Schrank personalisieren</translation>
    </message>
    <message>
        <source>Dock To Screen Edge</source>
        <translation>An Bildschirmrand andocken</translation>
    </message>
    <message>
        <source>Help &amp; Support</source>
        <translation>Hilfe &amp; Support</translation>
    </message>
    <message>
        <source>Remember to right-click anywhere on the cabinet, categories and items to show up the contextual menu with more related commands</source>
        <translation>Klicken Sie mit der rechten Maustaste auf den Schrank, eine Kategorie oder ein Objekt, um das Kontextmenü mit weiteren passenden Befehlen zu öffnen.</translation>
    </message>
    <message>
        <source>340x455</source>
        <translation>340x455</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>RefusedHotkeyNotice</name>
    <message>
        <source>show the cabinet “%1”</source>
        <translation>Schrank „%1“ anzeigen</translation>
    </message>
    <message>
        <source>The hotkey %1 could not be set up.</source>
        <translation>Das Tastenkürzel %1 konnte nicht eingerichtet werden.</translation>
    </message>
    <message>
        <source>The hotkey %1 for “%2” could not be set up.</source>
        <translation>Das Tastenkürzel %1 für „%2“ konnte nicht eingerichtet werden.</translation>
    </message>
    <message>
        <source>Another program, often the window manager, already uses the key. Choose another key in Preferences.</source>
        <translation>Ein anderes Programm, oft der Fenstermanager, verwendet die Taste bereits. Wählen Sie in den Einstellungen eine andere Taste.</translation>
    </message>
    <message>
        <source>Hotkey Not Available</source>
        <translation>Tastenkürzel nicht verfügbar</translation>
    </message>
    <message>
        <source>The key %1 for “%2” does not reach the program; the menu still offers “%2”.</source>
        <translation>Die Taste %1 für „%2“ erreicht das Programm nicht; das Menü bietet „%2“ weiterhin an.</translation>
    </message>
    <message>
        <source>Another program, often the window manager, already uses the key.</source>
        <translation>Ein anderes Programm, oft der Fenstermanager, verwendet die Taste bereits.</translation>
    </message>
</context>
<context>
    <name>RemoveWarningDialogClass</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>SafariBookmarksParser</name>
    <message>
        <source>Bookmarks Bar</source>
        <translation>Lesezeichenleiste</translation>
    </message>
    <message>
        <source>Bookmarks Menu</source>
        <translation>Lesezeichenmenü</translation>
    </message>
    <message>
        <source>Other Bookmarks</source>
        <translation>Weitere Lesezeichen</translation>
    </message>
    <message>
        <source>Mobile Bookmarks</source>
        <translation>Mobile Lesezeichen</translation>
    </message>
</context>
<context>
    <name>SearchBox</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>SetPasswordDialog</name>
    <message>
        <source>The passwords didn&apos;t match. Please try again.</source>
        <translation>Die Passwörter stimmen nicht überein. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>To remove the password leave both fields blank.</source>
        <translation>Um das Passwort zu entfernen, lassen Sie beide Felder leer.</translation>
    </message>
</context>
<context>
    <name>SetPasswordWidgetClass</name>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Verify:</source>
        <translation>Bestätigen:</translation>
    </message>
    <message>
        <source>The passwords didn&apos;t match. Please try again.</source>
        <translation>Die Passwörter stimmen nicht überein. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SettingsFileNotice</name>
    <message>
        <source>The settings file %1 was saved as %2, in which it cannot be read. It was converted so that every setting in it is read.</source>
        <translation>Die Einstellungsdatei %1 wurde als %2 gespeichert und kann so nicht gelesen werden. Sie wurde so umgewandelt, dass jede Einstellung darin gelesen wird.</translation>
    </message>
    <message>
        <source>The settings file %1 was saved in Latin-1, as an older text editor saves it. Every setting in it was read as Latin-1.</source>
        <translation>Die Einstellungsdatei %1 wurde in Latin-1 gespeichert, wie ein älterer Texteditor speichert. Jede Einstellung darin wurde als Latin-1 gelesen.</translation>
    </message>
    <message>
        <source>The settings file %1 was saved in UTF-8, as a text editor saves it. Every setting in it was read.</source>
        <translation>Die Einstellungsdatei %1 wurde in UTF-8 gespeichert, wie ein Texteditor speichert. Jede Einstellung darin wurde gelesen.</translation>
    </message>
    <message>
        <source>Some of its characters could not be read and were replaced.</source>
        <translation>Einige ihrer Zeichen konnten nicht gelesen werden und wurden ersetzt.</translation>
    </message>
    <message>
        <source>It could not be written again in the form Vorenda reads, so what you change in the settings is not saved in this session.</source>
        <translation>Sie konnte nicht in der Form neu geschrieben werden, die Vorenda liest; was Sie in dieser Sitzung an den Einstellungen ändern, wird daher nicht gespeichert.</translation>
    </message>
    <message>
        <source>It is now stored in the form Vorenda reads and writes.</source>
        <translation>Sie wird nun in der Form gespeichert, die Vorenda liest und schreibt.</translation>
    </message>
    <message>
        <source>It is now stored in the form Vorenda reads and writes; the file as it was is kept as %1.</source>
        <translation>Sie wird nun in der Form gespeichert, die Vorenda liest und schreibt; die Datei, wie sie war, wird als %1 aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>SettingsSaveReport</name>
    <message>
        <source>the settings</source>
        <translation>die Einstellungen</translation>
    </message>
    <message>
        <source>The settings file could not be written.</source>
        <translation>Die Einstellungsdatei konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>ShelfDataWriter</name>
    <message>
        <source>The file could not be written.</source>
        <translation>Die Datei konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>ShelfStyle</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Wood #3</source>
        <translation>Holz #3</translation>
    </message>
    <message>
        <source>Fabric #1</source>
        <translation>Fasern #1</translation>
    </message>
    <message>
        <source>Bricks</source>
        <translation>Ziegel</translation>
    </message>
    <message>
        <source>Metal + Wood</source>
        <translation>Metall + Holz</translation>
    </message>
    <message>
        <source>Bricks + Wood</source>
        <translation>Ziegel + Holz</translation>
    </message>
    <message>
        <source>Dark Grain</source>
        <translation>Dunkle Holzfaser</translation>
    </message>
    <message>
        <source>Wood #4</source>
        <translation>Holz #4</translation>
    </message>
    <message>
        <source>Wood #2</source>
        <translation>Holz #2</translation>
    </message>
    <message>
        <source>Wood #1</source>
        <translation>Holz #1</translation>
    </message>
    <message>
        <source>Tablecloth</source>
        <translation>Tischdecke</translation>
    </message>
    <message>
        <source>Marble</source>
        <translation>Marmor</translation>
    </message>
    <message>
        <source>Leather</source>
        <translation>Leder</translation>
    </message>
    <message>
        <source>Fabric #3</source>
        <translation>Fasern #3</translation>
    </message>
    <message>
        <source>Fabric #2</source>
        <translation>Fasern #2</translation>
    </message>
    <message>
        <source>Cork #2</source>
        <translation>Kork #2</translation>
    </message>
    <message>
        <source>Cork #1</source>
        <translation>Kork #1</translation>
    </message>
    <message>
        <source>Teen Girl</source>
        <translation>Teen Girl</translation>
    </message>
    <message>
        <source>Metal #1</source>
        <translation>Metall #1</translation>
    </message>
    <message>
        <source>Metal #2</source>
        <translation>Metall #2</translation>
    </message>
    <message>
        <source>Windows XP</source>
        <translation>Windows XP</translation>
    </message>
</context>
<context>
    <name>StartFailureText</name>
    <message>
        <source>its working folder &quot;%1&quot; cannot be entered (%2).</source>
        <translation>Sein Arbeitsordner „%1“ kann nicht geöffnet werden (%2).</translation>
    </message>
    <message>
        <source>the system could not make a process for it (%1).</source>
        <translation>Das System konnte keinen Prozess dafür anlegen (%1).</translation>
    </message>
    <message>
        <source>the program &quot;%1&quot; was not found, or the interpreter that its first line names is not installed.</source>
        <translation>Das Programm „%1“ wurde nicht gefunden, oder der Interpreter, den seine erste Zeile nennt, ist nicht installiert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no program this computer can run: it may be made for another kind of computer, or damaged.</source>
        <translation>„%1“ ist kein Programm, das dieser Computer ausführen kann: Es ist vielleicht für eine andere Art von Computer gemacht oder beschädigt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be run (%2).</source>
        <translation>„%1“ konnte nicht ausgeführt werden (%2).</translation>
    </message>
    <message>
        <source>the program &quot;%1&quot; was not found.</source>
        <translation>Das Programm „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>the interpreter &quot;%1&quot; that the program &quot;%2&quot; names in its first line is not installed.</source>
        <translation>Der Interpreter „%1“, den das Programm „%2“ in seiner ersten Zeile nennt, ist nicht installiert.</translation>
    </message>
    <message>
        <source>the program &quot;%1&quot; is not executable: give it the right to run (in its properties in the file manager, or with &quot;chmod +x&quot;), or move it off a drive that runs no programs.</source>
        <translation>Das Programm „%1“ ist nicht ausführbar: Geben Sie ihm das Recht dazu (in seinen Eigenschaften im Dateimanager oder mit „chmod +x“), oder verschieben Sie es von einem Laufwerk, das keine Programme ausführt.</translation>
    </message>
</context>
<context>
    <name>StoreCopyBeside</name>
    <message>
        <source>%1 (kept on %2, %3)</source>
        <comment>the store folder&apos;s name, this computer, the date and time</comment>
        <translation>%1 (aufbewahrt auf %2, %3)</translation>
    </message>
    <message>
        <source>The cabinet &quot;%1&quot; could not be written.</source>
        <translation>Der Schrank &quot;%1&quot; konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>StoreCopyWait</name>
    <message>
        <source>Keeping your cabinets in a new folder beside the Store Folder %1 — %2 of %3 written.

If you quit now, their latest changes are lost.</source>
        <comment>the store folder, cabinets written, all cabinets</comment>
        <translation>Ihre Schränke werden in einem neuen Ordner neben dem Ablageordner %1 aufbewahrt — %2 von %3 geschrieben.

Wenn Sie jetzt beenden, gehen die letzten Änderungen daran verloren.</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Trotzdem beenden</translation>
    </message>
</context>
<context>
    <name>StoreFolderCopy</name>
    <message>
        <source>The Store Folder %1 is not there any more, or another Vorenda uses it now.</source>
        <translation>Der Ablageordner %1 ist nicht mehr da, oder ein anderes Vorenda verwendet ihn jetzt.</translation>
    </message>
</context>
<context>
    <name>StoreFolderCopyDialog</name>
    <message>
        <source>Cancelling: what was copied is being removed from the new location...</source>
        <translation>Wird abgebrochen: Was schon kopiert wurde, wird vom neuen Ort entfernt...</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s) copied</source>
        <translation>
            <numerusform>%1 von %n Datei kopiert</numerusform>
            <numerusform>%1 von %n Dateien kopiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Writing the copy to the disk...</source>
        <translation>Die Kopie wird auf den Datenträger geschrieben...</translation>
    </message>
</context>
<context>
    <name>StoreFolderCopyDialogClass</name>
    <message>
        <source>Moving the Store Folder</source>
        <translation>Ablageordner wird verschoben</translation>
    </message>
    <message>
        <source>Copying the Store Folder to the new location...</source>
        <translation>Der Ablageordner wird an den neuen Ort kopiert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>StoreFolderLock</name>
    <message>
        <source>on another computer</source>
        <translation>auf einem anderen Computer</translation>
    </message>
    <message>
        <source>on the computer &quot;%1&quot;</source>
        <translation>auf dem Computer &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The Store Folder %1 is in use by Vorenda %2.

Vorenda does not start here, so that neither writes over the changes of the other. Please quit Vorenda there first.</source>
        <comment>the folder, then where it is in use</comment>
        <translation>Der Ablageordner %1 wird von Vorenda %2 verwendet.

Vorenda startet hier nicht, damit keines die Änderungen des anderen überschreibt. Bitte beenden Sie Vorenda zuerst dort.</translation>
    </message>
    <message>
        <source>The new Store Folder %1 is in use by Vorenda %2. Both now save into it and can overwrite each other&apos;s changes: please quit Vorenda on one of them.</source>
        <comment>the folder, then where it is in use</comment>
        <translation>Der neue Ablageordner %1 wird von Vorenda %2 verwendet. Beide speichern jetzt dort und können die Änderungen des anderen überschreiben: Bitte beenden Sie Vorenda auf einem der beiden.</translation>
    </message>
    <message>
        <source>The new Store Folder %1 does not answer, and cannot be locked now. Another Vorenda could use it at the same time and overwrite your changes.</source>
        <comment>the folder</comment>
        <translation>Der neue Ablageordner %1 antwortet nicht und kann jetzt nicht gesperrt werden. Ein anderes Vorenda könnte ihn gleichzeitig verwenden und Ihre Änderungen überschreiben.</translation>
    </message>
    <message>
        <source>The new Store Folder %1 cannot be locked. Another Vorenda could use it at the same time and overwrite your changes.

%2</source>
        <comment>the folder, then why it cannot be locked</comment>
        <translation>Der neue Ablageordner %1 kann nicht gesperrt werden. Ein anderes Vorenda könnte ihn gleichzeitig verwenden und Ihre Änderungen überschreiben.

%2</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Stop Waiting</source>
        <translation>Nicht mehr warten</translation>
    </message>
</context>
<context>
    <name>StoreFolderQuestion</name>
    <message>
        <source>Look Again</source>
        <translation>Erneut nachsehen</translation>
    </message>
    <message>
        <source>Choose Another Folder...</source>
        <translation>Anderen Ordner wählen...</translation>
    </message>
    <message>
        <source>Use the Default Store Folder</source>
        <translation>Standard-Ablageordner verwenden</translation>
    </message>
    <message>
        <source>Make a New Store There</source>
        <translation>Dort eine neue Ablage anlegen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Choose the Store Folder</source>
        <translation>Ablageordner wählen</translation>
    </message>
    <message>
        <source>The Store Folder %1 cannot be made.</source>
        <translation>Der Ablageordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Vorenda cannot read its settings file %1: %2

So it does not know which Store Folder holds your cabinets. What you change in the settings is not saved while the file cannot be read.</source>
        <comment>the file, then why it cannot be read</comment>
        <translation>Vorenda kann seine Einstellungsdatei %1 nicht lesen: %2

Daher weiß es nicht, welcher Ablageordner Ihre Schränke enthält. Was Sie an den Einstellungen ändern, wird nicht gespeichert, solange die Datei nicht gelesen werden kann.</translation>
    </message>
    <message>
        <source>The Store Folder %1, which holds your cabinets, is not there.

If it lies on a drive that is not mounted yet, mount it and look again. A new store is made there only if you choose so.</source>
        <translation>Der Ablageordner %1, der Ihre Schränke enthält, ist nicht vorhanden.

Wenn er auf einem Laufwerk liegt, das noch nicht eingehängt ist, hängen Sie es ein und sehen Sie erneut nach. Eine neue Ablage wird dort nur angelegt, wenn Sie es wählen.</translation>
    </message>
    <message>
        <source>it is not a folder.</source>
        <translation>er ist kein Ordner.</translation>
    </message>
    <message>
        <source>The Store Folder %1, which holds your cabinets, cannot be read: %2</source>
        <comment>the folder, then why it cannot be read</comment>
        <translation>Der Ablageordner %1, der Ihre Schränke enthält, kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>there is a folder in its place.</source>
        <translation>an ihrer Stelle steht ein Ordner.</translation>
    </message>
    <message>
        <source>it is not a file but a device, a pipe or a socket.</source>
        <translation>sie ist keine Datei, sondern ein Gerät, eine Pipe oder ein Socket.</translation>
    </message>
    <message>
        <source>it is a link to %1, which is not there.</source>
        <translation>sie ist eine Verknüpfung auf %1, wo nichts vorhanden ist.</translation>
    </message>
    <message>
        <source>it is larger than %1 MB.</source>
        <translation>sie ist größer als %1 MB.</translation>
    </message>
</context>
<context>
    <name>StoreHolderWatch</name>
    <message numerus="yes">
        <source>The Store Folder %1 was last used by Vorenda on the computer &quot;%2&quot;, which has not given it up.

Vorenda watches for %n second(s) whether it still runs there, and starts once it sees that it does not.</source>
        <comment>the folder, then the computer</comment>
        <translation>
            <numerusform>Der Ablageordner %1 wurde zuletzt von Vorenda auf dem Computer &quot;%2&quot; verwendet, der ihn nicht freigegeben hat.

Vorenda beobachtet %n Sekunde lang, ob es dort noch läuft, und startet, sobald es sieht, dass es nicht mehr läuft.</numerusform>
            <numerusform>Der Ablageordner %1 wurde zuletzt von Vorenda auf dem Computer &quot;%2&quot; verwendet, der ihn nicht freigegeben hat.

Vorenda beobachtet %n Sekunden lang, ob es dort noch läuft, und startet, sobald es sieht, dass es nicht mehr läuft.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StoreLossNotice</name>
    <message>
        <source>Keep a Copy</source>
        <translation>Kopie aufbewahren</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Your cabinets as they are here were kept in the new folder %1.

This Vorenda saves nothing more into the Store Folder %2, which Vorenda %3 uses now.</source>
        <comment>the new folder, the store folder, then where it is in use</comment>
        <translation>Ihre Schränke, wie sie hier sind, wurden im neuen Ordner %1 aufbewahrt.

Dieses Vorenda speichert nichts mehr in den Ablageordner %2, den jetzt Vorenda %3 verwendet.</translation>
    </message>
    <message>
        <source>Your cabinets could not be kept beside the Store Folder %1:
%2

If you quit now, their latest changes are lost.</source>
        <translation>Ihre Schränke konnten nicht neben dem Ablageordner %1 aufbewahrt werden:
%2

Wenn Sie jetzt beenden, gehen ihre letzten Änderungen verloren.</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Trotzdem beenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>StoreLossText</name>
    <message>
        <source>on another computer</source>
        <translation>auf einem anderen Computer</translation>
    </message>
    <message>
        <source>on the computer &quot;%1&quot;</source>
        <translation>auf dem Computer &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The drive of the Store Folder %1 is not mounted.</source>
        <translation>Das Laufwerk des Ablageordners %1 ist nicht eingehängt.</translation>
    </message>
    <message>
        <source>The Store Folder %1 is not there any more.</source>
        <translation>Der Ablageordner %1 ist nicht mehr da.</translation>
    </message>
    <message>
        <source>The Store Folder %1 is in use by Vorenda %2.</source>
        <comment>the folder, then where it is in use</comment>
        <translation>Der Ablageordner %1 wird von Vorenda %2 verwendet.</translation>
    </message>
    <message>
        <source>The Store Folder %1 cannot be reached: its drive was unmounted or disconnected.

Vorenda keeps your changes and saves them as soon as the drive is mounted there again. Until then nothing is saved.</source>
        <translation>Der Ablageordner %1 ist nicht erreichbar: Sein Laufwerk wurde ausgehängt oder getrennt.

Vorenda behält Ihre Änderungen und speichert sie, sobald das Laufwerk dort wieder eingehängt ist. Bis dahin wird nichts gespeichert.</translation>
    </message>
    <message>
        <source>The Store Folder %1 was renamed, moved or removed.

Vorenda keeps your changes and saves them as soon as the folder is back under the name %1. A new folder of that name is not used. Until then nothing is saved.</source>
        <translation>Der Ablageordner %1 wurde umbenannt, verschoben oder entfernt.

Vorenda behält Ihre Änderungen und speichert sie, sobald der Ordner wieder unter dem Namen %1 steht. Ein neuer Ordner dieses Namens wird nicht verwendet. Bis dahin wird nichts gespeichert.</translation>
    </message>
    <message>
        <source>The Store Folder %1 cannot be reached: %2.</source>
        <comment>the folder, then the system&apos;s reason</comment>
        <translation>Der Ablageordner %1 ist nicht erreichbar: %2.</translation>
    </message>
    <message>
        <source>Another folder stands in the place of the Store Folder %1.</source>
        <translation>An der Stelle des Ablageordners %1 steht ein anderer Ordner.</translation>
    </message>
    <message>
        <source>The Store Folder %1 cannot be reached: %2.

Vorenda keeps your changes and saves them as soon as it answers again. Until then nothing is saved.</source>
        <comment>the folder, then the system&apos;s reason</comment>
        <translation>Der Ablageordner %1 ist nicht erreichbar: %2.

Vorenda behält Ihre Änderungen und speichert sie, sobald er wieder antwortet. Bis dahin wird nichts gespeichert.</translation>
    </message>
    <message>
        <source>Another folder stands in the place of the Store Folder %1: one mounted over it, or put there in its place.

Vorenda keeps your changes and saves them as soon as the Store Folder itself is back there. The other folder is not used. Until then nothing is saved.</source>
        <translation>An der Stelle des Ablageordners %1 steht ein anderer Ordner: einer, der darüber eingehängt wurde, oder einer, der an seine Stelle gelegt wurde.

Vorenda behält Ihre Änderungen und speichert sie, sobald der Ablageordner selbst wieder dort ist. Der andere Ordner wird nicht verwendet. Bis dahin wird nichts gespeichert.</translation>
    </message>
    <message>
        <source>The Store Folder %1 is now in use by Vorenda %2: it took the folder over while this Vorenda could not keep it (asleep, or cut off from the network).

This Vorenda saves nothing into it any more, so that neither writes over the changes of the other. You can keep your cabinets as they are here in a new folder beside the Store Folder, or quit.</source>
        <comment>the folder, then where it is in use</comment>
        <translation>Der Ablageordner %1 wird jetzt von Vorenda %2 verwendet: Es hat den Ordner übernommen, während dieses Vorenda ihn nicht halten konnte (im Ruhezustand oder vom Netzwerk getrennt).

Dieses Vorenda speichert nichts mehr darin, damit keines die Änderungen des anderen überschreibt. Sie können Ihre Schränke, wie sie hier sind, in einem neuen Ordner neben dem Ablageordner aufbewahren oder Vorenda beenden.</translation>
    </message>
</context>
<context>
    <name>StoreThereQuestion</name>
    <message numerus="yes">
        <source>Its list of cabinets was last saved on %1 and names %n cabinet(s).</source>
        <comment>the date and time the list was saved</comment>
        <translation>
            <numerusform>Seine Schrankliste wurde zuletzt am %1 gespeichert und nennt %n Schrank.</numerusform>
            <numerusform>Seine Schrankliste wurde zuletzt am %1 gespeichert und nennt %n Schränke.</numerusform>
        </translation>
    </message>
    <message>
        <source>Its list of cabinets cannot be read: %1</source>
        <comment>why it cannot be read</comment>
        <translation>Seine Schrankliste kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>its drive does not answer.</source>
        <translation>sein Laufwerk antwortet nicht.</translation>
    </message>
    <message>
        <source>The folder %1 holds a store of its own. %2

From the next start Vorenda shows the cabinets of that store in place of the ones shown now. The cabinets shown now are neither copied nor removed: they stay in the current Store Folder %3.</source>
        <comment>the chosen folder, what its list of cabinets says, the current store folder</comment>
        <translation>Der Ordner %1 enthält eine eigene Ablage. %2

Ab dem nächsten Start zeigt Vorenda die Schränke dieser Ablage anstelle der jetzt gezeigten. Die jetzt gezeigten Schränke werden weder kopiert noch entfernt: Sie bleiben im aktuellen Ablageordner %3.</translation>
    </message>
    <message>
        <source>Use That Store</source>
        <translation>Diese Ablage verwenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>StoreWriterWait</name>
    <message>
        <source>the list of cabinets and the preferences</source>
        <translation>die Liste der Schränke und die Einstellungen</translation>
    </message>
    <message>
        <source>a cabinet without a name</source>
        <translation>ein Schrank ohne Namen</translation>
    </message>
    <message>
        <source>the cabinet &quot;%1&quot;</source>
        <translation>der Schrank „%1“</translation>
    </message>
    <message>
        <source>the settings (%1)</source>
        <comment>the file</comment>
        <translation>die Einstellungen (%1)</translation>
    </message>
    <message>
        <source>Saving the settings to %1 — waiting for the drive to answer.</source>
        <comment>the folder</comment>
        <translation>Speichern der Einstellungen in %1 — warte auf die Antwort des Laufwerks.</translation>
    </message>
    <message>
        <source>Saving to the Store Folder %1 — waiting for the drive to answer.</source>
        <comment>the folder</comment>
        <translation>Speichern in den Ablageordner %1 — warte auf die Antwort des Laufwerks.</translation>
    </message>
    <message>
        <source>%1

Not saved yet:
%2

If you quit now, their latest changes are lost.</source>
        <comment>the line above, then the files not saved</comment>
        <translation>%1

Noch nicht gespeichert:
%2

Wenn Sie jetzt beenden, gehen die letzten Änderungen daran verloren.</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Trotzdem beenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>StyleSwatchNames</name>
    <message>
        <source>Aliceblue</source>
        <translation>Eisblau</translation>
    </message>
    <message>
        <source>Antiquewhite</source>
        <translation>Antikweiß</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Aquamarine</source>
        <translation>Aquamarin</translation>
    </message>
    <message>
        <source>Azure</source>
        <translation>Azurblau</translation>
    </message>
    <message>
        <source>Beige</source>
        <translation>Beige</translation>
    </message>
    <message>
        <source>Bisque</source>
        <translation>Biskuit</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Blanchedalmond</source>
        <translation>Mandelweiß</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Blueviolet</source>
        <translation>Blauviolett</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Burlywood</source>
        <translation>Holzbraun</translation>
    </message>
    <message>
        <source>Cadetblue</source>
        <translation>Kadettenblau</translation>
    </message>
    <message>
        <source>Chartreuse</source>
        <translation>Chartreuse</translation>
    </message>
    <message>
        <source>Chocolate</source>
        <translation>Schokolade</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Koralle</translation>
    </message>
    <message>
        <source>Cornflowerblue</source>
        <translation>Kornblumenblau</translation>
    </message>
    <message>
        <source>Cornsilk</source>
        <translation>Mais</translation>
    </message>
    <message>
        <source>Crimson</source>
        <translation>Karmesin</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Darkblue</source>
        <translation>Dunkelblau</translation>
    </message>
    <message>
        <source>Darkcyan</source>
        <translation>Dunkelcyan</translation>
    </message>
    <message>
        <source>Darkgoldenrod</source>
        <translation>Dunkles Goldrutengelb</translation>
    </message>
    <message>
        <source>Darkgray</source>
        <translation>Dunkelgrau</translation>
    </message>
    <message>
        <source>Darkgreen</source>
        <translation>Dunkelgrün</translation>
    </message>
    <message>
        <source>Darkkhaki</source>
        <translation>Dunkelkhaki</translation>
    </message>
    <message>
        <source>Darkmagenta</source>
        <translation>Dunkelmagenta</translation>
    </message>
    <message>
        <source>Darkolivegreen</source>
        <translation>Dunkles Olivgrün</translation>
    </message>
    <message>
        <source>Darkorange</source>
        <translation>Dunkelorange</translation>
    </message>
    <message>
        <source>Darkorchid</source>
        <translation>Dunkle Orchidee</translation>
    </message>
    <message>
        <source>Darkred</source>
        <translation>Dunkelrot</translation>
    </message>
    <message>
        <source>Darksalmon</source>
        <translation>Dunkellachs</translation>
    </message>
    <message>
        <source>Darkseagreen</source>
        <translation>Dunkles Seegrün</translation>
    </message>
    <message>
        <source>Darkslateblue</source>
        <translation>Dunkles Schieferblau</translation>
    </message>
    <message>
        <source>Darkslategray</source>
        <translation>Dunkles Schiefergrau</translation>
    </message>
    <message>
        <source>Darkturquoise</source>
        <translation>Dunkeltürkis</translation>
    </message>
    <message>
        <source>Darkviolet</source>
        <translation>Dunkelviolett</translation>
    </message>
    <message>
        <source>Deeppink</source>
        <translation>Tiefrosa</translation>
    </message>
    <message>
        <source>Deepskyblue</source>
        <translation>Tiefes Himmelblau</translation>
    </message>
    <message>
        <source>Dimgray</source>
        <translation>Mattgrau</translation>
    </message>
    <message>
        <source>Dodgerblue</source>
        <translation>Dodgerblau</translation>
    </message>
    <message>
        <source>Firebrick</source>
        <translation>Ziegelrot</translation>
    </message>
    <message>
        <source>Floralwhite</source>
        <translation>Blütenweiß</translation>
    </message>
    <message>
        <source>Forestgreen</source>
        <translation>Waldgrün</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsie</translation>
    </message>
    <message>
        <source>Gainsboro</source>
        <translation>Gainsboro</translation>
    </message>
    <message>
        <source>Ghostwhite</source>
        <translation>Geisterweiß</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Goldenrod</source>
        <translation>Goldrutengelb</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Greenyellow</source>
        <translation>Grüngelb</translation>
    </message>
    <message>
        <source>Honeydew</source>
        <translation>Honigmelone</translation>
    </message>
    <message>
        <source>Hotpink</source>
        <translation>Leuchtendes Rosa</translation>
    </message>
    <message>
        <source>Indianred</source>
        <translation>Indischrot</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Ivory</source>
        <translation>Elfenbein</translation>
    </message>
    <message>
        <source>Khaki</source>
        <translation>Khaki</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavendel</translation>
    </message>
    <message>
        <source>Lavenderblush</source>
        <translation>Lavendelrosa</translation>
    </message>
    <message>
        <source>Lawngreen</source>
        <translation>Rasengrün</translation>
    </message>
    <message>
        <source>Lemonchiffon</source>
        <translation>Zitronencreme</translation>
    </message>
    <message>
        <source>Lightblue</source>
        <translation>Hellblau</translation>
    </message>
    <message>
        <source>Lightcoral</source>
        <translation>Hellkoralle</translation>
    </message>
    <message>
        <source>Lightcyan</source>
        <translation>Hellcyan</translation>
    </message>
    <message>
        <source>Lightgoldenrodyellow</source>
        <translation>Helles Goldrutengelb</translation>
    </message>
    <message>
        <source>Lightgray</source>
        <translation>Hellgrau</translation>
    </message>
    <message>
        <source>Lightgreen</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Lightpink</source>
        <translation>Hellrosa</translation>
    </message>
    <message>
        <source>Lightsalmon</source>
        <translation>Helllachs</translation>
    </message>
    <message>
        <source>Lightseagreen</source>
        <translation>Helles Seegrün</translation>
    </message>
    <message>
        <source>Lightskyblue</source>
        <translation>Helles Himmelblau</translation>
    </message>
    <message>
        <source>Lightslategray</source>
        <translation>Helles Schiefergrau</translation>
    </message>
    <message>
        <source>Lightsteelblue</source>
        <translation>Helles Stahlblau</translation>
    </message>
    <message>
        <source>Lightyellow</source>
        <translation>Hellgelb</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Limette</translation>
    </message>
    <message>
        <source>Limegreen</source>
        <translation>Limettengrün</translation>
    </message>
    <message>
        <source>Linen</source>
        <translation>Leinen</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Mediumaquamarine</source>
        <translation>Mittleres Aquamarin</translation>
    </message>
    <message>
        <source>Mediumblue</source>
        <translation>Mittelblau</translation>
    </message>
    <message>
        <source>Mediumorchid</source>
        <translation>Mittlere Orchidee</translation>
    </message>
    <message>
        <source>Mediumpurple</source>
        <translation>Mittelpurpur</translation>
    </message>
    <message>
        <source>Mediumseagreen</source>
        <translation>Mittleres Seegrün</translation>
    </message>
    <message>
        <source>Mediumslateblue</source>
        <translation>Mittleres Schieferblau</translation>
    </message>
    <message>
        <source>Mediumspringgreen</source>
        <translation>Mittleres Frühlingsgrün</translation>
    </message>
    <message>
        <source>Mediumturquoise</source>
        <translation>Mitteltürkis</translation>
    </message>
    <message>
        <source>Mediumvioletred</source>
        <translation>Mittleres Violettrot</translation>
    </message>
    <message>
        <source>Midnightblue</source>
        <translation>Mitternachtsblau</translation>
    </message>
    <message>
        <source>Mintcream</source>
        <translation>Minzcreme</translation>
    </message>
    <message>
        <source>Mistyrose</source>
        <translation>Altrosa</translation>
    </message>
    <message>
        <source>Moccasin</source>
        <translation>Mokassin</translation>
    </message>
    <message>
        <source>Navajowhite</source>
        <translation>Navajoweiß</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Oldlace</source>
        <translation>Alte Spitze</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Olivedrab</source>
        <translation>Olivgrau</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Orangered</source>
        <translation>Orangerot</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Orchidee</translation>
    </message>
    <message>
        <source>Palegoldenrod</source>
        <translation>Blasses Goldrutengelb</translation>
    </message>
    <message>
        <source>Palegreen</source>
        <translation>Blassgrün</translation>
    </message>
    <message>
        <source>Paleturquoise</source>
        <translation>Blasstürkis</translation>
    </message>
    <message>
        <source>Palevioletred</source>
        <translation>Blasses Violettrot</translation>
    </message>
    <message>
        <source>Papayawhip</source>
        <translation>Papayacreme</translation>
    </message>
    <message>
        <source>Peachpuff</source>
        <translation>Pfirsich</translation>
    </message>
    <message>
        <source>Peru</source>
        <translation>Peru</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Pflaume</translation>
    </message>
    <message>
        <source>Powderblue</source>
        <translation>Puderblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Purpur</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Rosybrown</source>
        <translation>Rosiges Braun</translation>
    </message>
    <message>
        <source>Royalblue</source>
        <translation>Königsblau</translation>
    </message>
    <message>
        <source>Saddlebrown</source>
        <translation>Sattelbraun</translation>
    </message>
    <message>
        <source>Salmon</source>
        <translation>Lachs</translation>
    </message>
    <message>
        <source>Sandybrown</source>
        <translation>Sandbraun</translation>
    </message>
    <message>
        <source>Seagreen</source>
        <translation>Seegrün</translation>
    </message>
    <message>
        <source>Seashell</source>
        <translation>Muschel</translation>
    </message>
    <message>
        <source>Sienna</source>
        <translation>Siena</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Skyblue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Slateblue</source>
        <translation>Schieferblau</translation>
    </message>
    <message>
        <source>Slategray</source>
        <translation>Schiefergrau</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Schneeweiß</translation>
    </message>
    <message>
        <source>Springgreen</source>
        <translation>Frühlingsgrün</translation>
    </message>
    <message>
        <source>Steelblue</source>
        <translation>Stahlblau</translation>
    </message>
    <message>
        <source>Tan</source>
        <translation>Gelbbraun</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Petrol</translation>
    </message>
    <message>
        <source>Thistle</source>
        <translation>Distel</translation>
    </message>
    <message>
        <source>Tomato</source>
        <translation>Tomate</translation>
    </message>
    <message>
        <source>Turquoise</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Wheat</source>
        <translation>Weizen</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Whitesmoke</source>
        <translation>Rauchweiß</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Yellowgreen</source>
        <translation>Gelbgrün</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>ToolTip</source>
        <translation>Kurzinfo</translation>
    </message>
    <message>
        <source>Bricks</source>
        <translation>Ziegel</translation>
    </message>
    <message>
        <source>Cork</source>
        <translation>Kork</translation>
    </message>
    <message>
        <source>Dark cork</source>
        <translation>Dunkler Kork</translation>
    </message>
    <message>
        <source>Fabric 1</source>
        <translation>Stoff 1</translation>
    </message>
    <message>
        <source>Fabric 2</source>
        <translation>Stoff 2</translation>
    </message>
    <message>
        <source>Fabric 3</source>
        <translation>Stoff 3</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Maserung</translation>
    </message>
    <message>
        <source>Holes</source>
        <translation>Löcher</translation>
    </message>
    <message>
        <source>Small holes</source>
        <translation>Kleine Löcher</translation>
    </message>
    <message>
        <source>Leather</source>
        <translation>Leder</translation>
    </message>
    <message>
        <source>Light marble</source>
        <translation>Heller Marmor</translation>
    </message>
    <message>
        <source>Tablecloth</source>
        <translation>Tischdecke</translation>
    </message>
    <message>
        <source>Wood 1</source>
        <translation>Holz 1</translation>
    </message>
    <message>
        <source>Wood 2</source>
        <translation>Holz 2</translation>
    </message>
    <message>
        <source>Wood 3</source>
        <translation>Holz 3</translation>
    </message>
    <message>
        <source>Wood 4</source>
        <translation>Holz 4</translation>
    </message>
</context>
<context>
    <name>SubfoldersWarningDialogClass</name>
    <message>
        <source>The path:</source>
        <translation>Der Pfad:</translation>
    </message>
    <message>
        <source>contains subfolders. What would you like to do?</source>
        <translation>enthält Unterordner. Was möchten Sie tun?</translation>
    </message>
    <message>
        <source>Create subcategories for those subfolders and keep the same hierarchy.</source>
        <translation>Für diese Unterordner Unterkategorien anlegen und die Hierarchie beibehalten.</translation>
    </message>
    <message>
        <source>Recurse subfolders but don&apos;t create subcategories.</source>
        <translation>Unterordner durchsuchen, aber keine Unterkategorien anlegen.</translation>
    </message>
    <message>
        <source>Don&apos;t recurse subfolders but add them as items.</source>
        <translation>Unterordner nicht durchsuchen, sondern als Objekte hinzufügen.</translation>
    </message>
    <message>
        <source>Skip subfolders.</source>
        <translation>Unterordner überspringen.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>UnlockedStoreQuestion</name>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Start Anyway</source>
        <translation>Trotzdem starten</translation>
    </message>
    <message>
        <source>Vorenda cannot lock the Store Folder %1. Another Vorenda could then use it at the same time, in another session or on another computer, and each would overwrite the other&apos;s changes.

%2

Start anyway only if you are sure that no other Vorenda uses this Store Folder.</source>
        <comment>the folder, then why it cannot be locked</comment>
        <translation>Vorenda kann den Ablageordner %1 nicht sperren. Ein anderes Vorenda könnte ihn dann gleichzeitig verwenden, in einer anderen Sitzung oder auf einem anderen Computer, und jedes würde die Änderungen des anderen überschreiben.

%2

Starten Sie nur dann trotzdem, wenn Sie sicher sind, dass kein anderes Vorenda diesen Ablageordner verwendet.</translation>
    </message>
    <message>
        <source>The folder cannot be opened: %1.</source>
        <translation>Der Ordner kann nicht geöffnet werden: %1.</translation>
    </message>
    <message>
        <source>Its lock file %1 cannot be made or opened: %2.</source>
        <translation>Seine Sperrdatei %1 kann nicht angelegt oder geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Where its lock file %1 belongs, there is a folder, a link or something else that is not a file. Remove it, then start Vorenda again.</source>
        <translation>An der Stelle seiner Sperrdatei %1 steht ein Ordner, eine Verknüpfung oder etwas anderes, das keine Datei ist. Entfernen Sie es und starten Sie Vorenda dann erneut.</translation>
    </message>
    <message>
        <source>Its lock file %1 belongs to another user. Remove it, then start Vorenda again.</source>
        <translation>Seine Sperrdatei %1 gehört einem anderen Benutzer. Entfernen Sie sie und starten Sie Vorenda dann erneut.</translation>
    </message>
    <message>
        <source>The file system does not lock its lock file %1: %2.</source>
        <translation>Das Dateisystem sperrt seine Sperrdatei %1 nicht: %2.</translation>
    </message>
    <message>
        <source>Its lock file %1 was left by a Vorenda that has ended, and can be neither replaced nor written here: it belongs to another user, and the folder lets only its owner remove it. Ask them or an administrator to remove it, then start Vorenda again.</source>
        <translation>Seine Sperrdatei %1 stammt von einem beendeten Vorenda und kann hier weder ersetzt noch beschrieben werden: Sie gehört einem anderen Benutzer, und der Ordner lässt nur ihren Besitzer sie entfernen. Bitten Sie ihn oder einen Administrator, sie zu entfernen, und starten Sie Vorenda dann erneut.</translation>
    </message>
</context>
<context>
    <name>UnsavedFilesQuestion</name>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Trotzdem beenden</translation>
    </message>
    <message>
        <source>These files could not be saved:

%1

If you quit now, their latest changes are lost. %2</source>
        <translation>Diese Dateien konnten nicht gespeichert werden:

%1

Wenn Sie jetzt beenden, gehen Ihre letzten Änderungen verloren. %2</translation>
    </message>
    <message>
        <source>Make room on the disk, then try again.</source>
        <translation>Schaffen Sie Platz auf dem Datenträger und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Give yourself the right to write to these files and their folders, then try again.</source>
        <translation>Verschaffen Sie sich das Recht, diese Dateien und ihre Ordner zu schreiben, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The file system is mounted read-only: make it writable, then try again.</source>
        <translation>Das Dateisystem ist schreibgeschützt eingehängt: Machen Sie es beschreibbar und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Remove the cause, then try again.</source>
        <translation>Beheben Sie die Ursache und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>VorendaMain</name>
    <message>
        <source>Ctrl+F10</source>
        <translation>Ctrl+F10</translation>
    </message>
    <message>
        <source>Ctrl+F11</source>
        <translation>Ctrl+F11</translation>
    </message>
    <message>
        <source>Meta+Space</source>
        <translation>Meta+Space</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Ctrl+%1</source>
        <translation>Ctrl+%1</translation>
    </message>
    <message>
        <source>Quick Search	%1</source>
        <translation>Schnellsuche	%1</translation>
    </message>
    <message>
        <source>Show All	%1</source>
        <translation>Alle anzeigen	%1</translation>
    </message>
    <message>
        <source>Hide All	%1</source>
        <translation>Alle ausblenden	%1</translation>
    </message>
    <message>
        <source>Quit	%1</source>
        <translation>Beenden	%1</translation>
    </message>
    <message>
        <source>Quick Start...</source>
        <translation>Schnellstart...</translation>
    </message>
    <message>
        <source>Quick Start Guide</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>Send Feedback...</source>
        <translation>Feedback senden...</translation>
    </message>
    <message>
        <source>Vorenda Home Page</source>
        <translation>Vorenda-Website</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;Leer&gt;</translation>
    </message>
    <message>
        <source>Show Cabinet</source>
        <translation>Schrank anzeigen</translation>
    </message>
    <message>
        <source>New Cabinet</source>
        <translation>Neuer Schrank</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Nach Updates suchen...</translation>
    </message>
    <message>
        <source>About Vorenda...</source>
        <translation>Über Vorenda...</translation>
    </message>
    <message>
        <source>Help &amp;&amp; Support</source>
        <translation>Hilfe &amp;&amp; Support</translation>
    </message>
    <message>
        <source> Vorenda </source>
        <translation> Vorenda </translation>
    </message>
    <message>
        <source>%1 Style</source>
        <translation>Stil %1</translation>
    </message>
    <message>
        <source>Enter Kiosk Password</source>
        <translation>Kiosk-Passwort eingeben</translation>
    </message>
    <message>
        <source>Vorenda</source>
        <translation>Vorenda</translation>
    </message>
    <message>
        <source>Cabinet %1</source>
        <translation>Schrank %1</translation>
    </message>
    <message>
        <source>&lt;No Name&gt;</source>
        <translation>&lt;Kein Name&gt;</translation>
    </message>
    <message>
        <source>%1	%2</source>
        <translation>%1	%2</translation>
    </message>
    <message>
        <source>You&apos;re up to date! Vorenda %1.%2.%3 is currently the newest version available.</source>
        <translation>Sie sind auf dem neuesten Stand! Vorenda %1.%2.%3 ist die neueste verfügbare Version.</translation>
    </message>
    <message>
        <source>Vorenda could not check for updates. %1</source>
        <translation>Vorenda konnte nicht nach Updates suchen. %1</translation>
    </message>
    <message>
        <source>the list of cabinets and the preferences</source>
        <translation>die Liste der Schränke und die Einstellungen</translation>
    </message>
    <message>
        <source>The damaged file cannot be kept aside.</source>
        <translation>Die beschädigte Datei kann nicht beiseitegelegt werden.</translation>
    </message>
    <message>
        <source>The list of cabinets was missing. It was read from the copy kept as %1, and is written anew.</source>
        <translation>Die Liste der Schränke fehlte. Sie wurde aus der als %1 aufbewahrten Kopie gelesen und wird neu geschrieben.</translation>
    </message>
    <message>
        <source>a cabinet without a name</source>
        <translation>ein Schrank ohne Namen</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>The list of cabinets did not name every cabinet in the store folder. These are shown again: %1.</source>
        <translation>Die Liste der Schränke nannte nicht jeden Schrank im Ablageordner. Diese werden wieder angezeigt: %1.</translation>
    </message>
    <message numerus="yes">
        <source>The list of cabinets did not name every cabinet in the store folder. These are shown again: %1, and %n more.</source>
        <comment>the names of the first cabinets</comment>
        <translation>
            <numerusform>Die Liste der Schränke nannte nicht jeden Schrank im Ablageordner. Diese werden wieder angezeigt: %1 und %n weiterer.</numerusform>
            <numerusform>Die Liste der Schränke nannte nicht jeden Schrank im Ablageordner. Diese werden wieder angezeigt: %1 und %n weitere.</numerusform>
        </translation>
    </message>
    <message>
        <source>The list of cabinets held nothing. It was read from the copy kept as %1, and is written anew.</source>
        <translation>Die Liste der Schränke enthielt nichts. Sie wurde aus der als %1 aufbewahrten Kopie gelesen und wird neu geschrieben.</translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) that are not UTF-8 were read as Latin-1.</source>
        <translation>
            <numerusform>%n Zeichen, das kein UTF-8 ist, wurde als Latin-1 gelesen.</numerusform>
            <numerusform>%n Zeichen, die kein UTF-8 sind, wurden als Latin-1 gelesen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) that could not be read were replaced by &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n Zeichen, das nicht gelesen werden konnte, wurde durch „%1“ ersetzt.</numerusform>
            <numerusform>%n Zeichen, die nicht gelesen werden konnten, wurden durch „%1“ ersetzt.</numerusform>
        </translation>
    </message>
    <message>
        <source>The list of cabinets and the preferences was repaired as it was read: %1

When it is next saved, the file as it was is kept beside it, named %2 followed by &quot;.damaged-&quot; and the date and time.</source>
        <translation>Die Liste der Schränke und die Einstellungen wurden beim Lesen repariert: %1

Beim nächsten Speichern wird die Datei, wie sie war, daneben aufbewahrt, unter dem Namen %2 gefolgt von „.damaged-“ sowie Datum und Uhrzeit.</translation>
    </message>
    <message>
        <source>The list of cabinets and the preferences, %1, cannot be read as a file, so the preferences and hotkeys are at their defaults. When the list is next saved, what stands there is kept beside it, named %1 followed by &quot;.damaged-&quot; and the date and time.</source>
        <translation>Die Datei %1 mit der Liste der Schränke und den Einstellungen kann nicht als Datei gelesen werden; die Einstellungen und Tastenkürzel haben daher ihre Standardwerte. Wenn die Liste das nächste Mal gespeichert wird, wird aufbewahrt, was dort steht, unter dem Namen %1, gefolgt von „.damaged-“ und Datum und Uhrzeit.</translation>
    </message>
    <message>
        <source>The list of cabinets and the preferences, %1, is not such a list, so it was not read: the preferences and hotkeys are at their defaults. When the list is next saved, the file as it was is kept beside it, named %1 followed by &quot;.damaged-&quot; and the date and time.</source>
        <translation>Die Datei %1 ist keine Liste der Schränke und der Einstellungen und wurde daher nicht gelesen: Die Einstellungen und Tastenkürzel haben ihre Standardwerte. Wenn die Liste das nächste Mal gespeichert wird, wird die Datei, wie sie war, daneben aufbewahrt, unter dem Namen %1, gefolgt von „.damaged-“ und Datum und Uhrzeit.</translation>
    </message>
    <message>
        <source>it was saved as %1 and was read as such; it is written back as UTF-8.</source>
        <translation>sie wurde als %1 gespeichert und auch so gelesen; sie wird als UTF-8 zurückgeschrieben.</translation>
    </message>
    <message numerus="yes">
        <source>%n &quot;&amp;&quot; or &quot;&lt;&quot; that began no markup were read as the characters they are.</source>
        <translation>
            <numerusform>%n „&amp;“ oder „&lt;“, das kein Markup einleitete, wurde als das Zeichen gelesen, das es ist.</numerusform>
            <numerusform>%n „&amp;“ oder „&lt;“, die kein Markup einleiteten, wurden als die Zeichen gelesen, die sie sind.</numerusform>
        </translation>
    </message>
    <message>
        <source>something stood after the end of the list; it was not read as part of it.</source>
        <translation>nach dem Ende der Liste stand noch etwas; es wurde nicht als Teil von ihr gelesen.</translation>
    </message>
    <message>
        <source>it is damaged at line %1; every preference, hotkey and cabinet before and after the damage is kept.</source>
        <translation>sie ist in Zeile %1 beschädigt; jede Einstellung, jedes Tastenkürzel und jeder Schrank vor und nach der beschädigten Stelle bleibt erhalten.</translation>
    </message>
    <message>
        <source>it ends early, at line %1; whatever stood after that is lost.</source>
        <translation>sie endet zu früh, in Zeile %1; was danach stand, ist verloren.</translation>
    </message>
    <message>
        <source>it is damaged at line %1.</source>
        <translation>sie ist in Zeile %1 beschädigt.</translation>
    </message>
    <message>
        <source>The general preferences could not be read and are at their defaults.</source>
        <translation>Die allgemeinen Einstellungen konnten nicht gelesen werden und haben ihre Standardwerte.</translation>
    </message>
    <message>
        <source>The hotkeys could not be read and are at their defaults.</source>
        <translation>Die Tastenkürzel konnten nicht gelesen werden und haben ihre Standardwerte.</translation>
    </message>
    <message numerus="yes">
        <source>%n cabinet(s) of the list could not be read; each one whose file is in the store folder is shown again.</source>
        <translation>
            <numerusform>%n Schrank der Liste konnte nicht gelesen werden; jeder, dessen Datei im Ablageordner liegt, wird wieder angezeigt.</numerusform>
            <numerusform>%n Schränke der Liste konnten nicht gelesen werden; jeder, dessen Datei im Ablageordner liegt, wird wieder angezeigt.</numerusform>
        </translation>
    </message>
    <message>
        <source>The general preferences were read up to the damage; the others are at their defaults.</source>
        <translation>Die allgemeinen Einstellungen wurden bis zur beschädigten Stelle gelesen; die übrigen haben ihre Standardwerte.</translation>
    </message>
    <message>
        <source>The hotkeys were read up to the damage; the others are at their defaults.</source>
        <translation>Die Tastenkürzel wurden bis zur beschädigten Stelle gelesen; die übrigen haben ihre Standardwerte.</translation>
    </message>
    <message numerus="yes">
        <source>%n &quot;]]&gt;&quot; in a text were read as the characters they are.</source>
        <translation>
            <numerusform>%n „]]&gt;“ in einem Text wurde als die Zeichen gelesen, die es sind.</numerusform>
            <numerusform>%n „]]&gt;“ in Texten wurden als die Zeichen gelesen, die sie sind.</numerusform>
        </translation>
    </message>
    <message>
        <source>the general preferences stood in it more than once; all were read, the later ones where they differ, and the tags of all are kept.</source>
        <translation>die allgemeinen Einstellungen standen mehrmals darin; alle wurden gelesen, wo sie sich unterscheiden die späteren, und die Schlagwörter aller bleiben erhalten.</translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) the program cannot use were reset to ones it can: %1.</source>
        <translation>
            <numerusform>%n Wert, den das Programm nicht verwenden kann, wurde auf einen brauchbaren zurückgesetzt: %1.</numerusform>
            <numerusform>%n Werte, die das Programm nicht verwenden kann, wurden auf brauchbare zurückgesetzt: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The settings name the Store Folder &quot;%1&quot;, which does not say where it begins. It was read in your home folder, as %2.</source>
        <translation>Die Einstellungen nennen den Ablageordner „%1“, ohne zu sagen, wo er beginnt. Er wurde in Ihrem persönlichen Ordner gelesen, als %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1, and %n more</source>
        <comment>the first ids</comment>
        <translation>
            <numerusform>%1 und %n weitere</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The list of cabinets, %1, names %n cabinet(s) by an id that Vorenda cannot use: %2. No cabinet is opened for it, and the list keeps naming it as it is.</source>
        <translation>
            <numerusform>Die Liste der Schränke, %1, nennt %n Schrank mit einer Kennung, die Vorenda nicht verwenden kann: %2. Für ihn wird kein Schrank geöffnet, und die Liste nennt ihn weiter so, wie er dasteht.</numerusform>
            <numerusform>Die Liste der Schränke, %1, nennt %n Schränke mit einer Kennung, die Vorenda nicht verwenden kann: %2. Für sie wird kein Schrank geöffnet, und die Liste nennt sie weiter so, wie sie dastehen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VorendaShelf</name>
    <message>
        <source>All Files (%1);;Images (%2);;Music (%3);;Videos (%4)</source>
        <translation>Alle Dateien (%1);;Bilder (%2);;Musik (%3);;Videos (%4)</translation>
    </message>
    <message>
        <source>Select File(s)</source>
        <translation>Datei(en) auswählen</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>File System</source>
        <translation>Dateisystem</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>System&apos;s Temporary Directory</source>
        <translation>Temporärer Ordner des Systems</translation>
    </message>
    <message>
        <source>Bookmarks Bar</source>
        <translation>Lesezeichenleiste</translation>
    </message>
    <message>
        <source>Bookmarks Menu</source>
        <translation>Lesezeichenmenü</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>AN</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Kiosk mode is now %1!</source>
        <translation>Der Kioskmodus ist jetzt %1!</translation>
    </message>
    <message>
        <source>Stay On Top mode is now %1!</source>
        <translation>Der Modus „Immer im Vordergrund“ ist jetzt %1!</translation>
    </message>
    <message>
        <source>Auto Hide mode is now %1!</source>
        <translation>Der Modus „Automatisch ausblenden“ ist jetzt %1!</translation>
    </message>
    <message>
        <source>Full Screen mode is now %1!</source>
        <translation>Der Vollbildmodus ist jetzt %1!</translation>
    </message>
    <message>
        <source>The cabinet is now FLOATING!</source>
        <translation>Der Schrank ist jetzt FREI BEWEGLICH!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the TOP edge!</source>
        <translation>Der Schrank ist jetzt am OBEREN Rand angedockt!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the RIGHT edge!</source>
        <translation>Der Schrank ist jetzt am RECHTEN Rand angedockt!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the BOTTOM edge!</source>
        <translation>Der Schrank ist jetzt am UNTEREN Rand angedockt!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the LEFT edge!</source>
        <translation>Der Schrank ist jetzt am LINKEN Rand angedockt!</translation>
    </message>
    <message>
        <source>Hide Top Bar</source>
        <translation>Obere Leiste ausblenden</translation>
    </message>
    <message>
        <source>Show Top Bar</source>
        <translation>Obere Leiste einblenden</translation>
    </message>
    <message>
        <source>Hide Menu Bar</source>
        <translation>Menüleiste ausblenden</translation>
    </message>
    <message>
        <source>Show Menu Bar</source>
        <translation>Menüleiste einblenden</translation>
    </message>
    <message>
        <source>Hide Bottom Bar</source>
        <translation>Untere Leiste ausblenden</translation>
    </message>
    <message>
        <source>Show Bottom Bar</source>
        <translation>Untere Leiste einblenden</translation>
    </message>
    <message>
        <source>Hide Cabinet Name</source>
        <translation>Schranknamen ausblenden</translation>
    </message>
    <message>
        <source>Show Cabinet Name</source>
        <translation>Schranknamen einblenden</translation>
    </message>
    <message>
        <source>Hide Search Box</source>
        <translation>Suchfeld ausblenden</translation>
    </message>
    <message>
        <source>Show Search Box</source>
        <translation>Suchfeld einblenden</translation>
    </message>
    <message>
        <source>Hide Cabinet Information</source>
        <translation>Schrankinformationen ausblenden</translation>
    </message>
    <message>
        <source>Show Cabinet Information</source>
        <translation>Schrankinformationen einblenden</translation>
    </message>
    <message>
        <source>Hide Thumbnail Size Slider</source>
        <translation>Größenregler ausblenden</translation>
    </message>
    <message>
        <source>Show Thumbnail Size Slider</source>
        <translation>Größenregler einblenden</translation>
    </message>
    <message>
        <source>Add Hotkey To Cabinet Name</source>
        <translation>Tastenkürzel zum Schranknamen hinzufügen</translation>
    </message>
    <message>
        <source>Remove Hotkey From Cabinet Name</source>
        <translation>Tastenkürzel aus dem Schranknamen entfernen</translation>
    </message>
    <message>
        <source>Show Category Full Path</source>
        <translation>Vollständigen Kategoriepfad anzeigen</translation>
    </message>
    <message>
        <source>Hide Category Full Path</source>
        <translation>Vollständigen Kategoriepfad ausblenden</translation>
    </message>
    <message>
        <source>Show Number Of Items In Category</source>
        <translation>Anzahl der Objekte in der Kategorie anzeigen</translation>
    </message>
    <message>
        <source>Hide Number Of Items In Category</source>
        <translation>Anzahl der Objekte in der Kategorie ausblenden</translation>
    </message>
    <message>
        <source>Show Number Of Matches In Category</source>
        <translation>Anzahl der Treffer in der Kategorie anzeigen</translation>
    </message>
    <message>
        <source>Hide Number Of Matches In Category</source>
        <translation>Anzahl der Treffer in der Kategorie ausblenden</translation>
    </message>
    <message>
        <source>Show In Kiosk Mode</source>
        <translation>Im Kioskmodus anzeigen</translation>
    </message>
    <message>
        <source>Exit Kiosk Mode</source>
        <translation>Kioskmodus beenden</translation>
    </message>
    <message>
        <source>Enter Kiosk Password</source>
        <translation>Kiosk-Passwort eingeben</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the following category and all the subcategories and items it might contain?</source>
        <translation>Möchten Sie die folgende Kategorie mit allen Unterkategorien und Objekten, die sie enthalten mag, wirklich entfernen?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the following category and all the items it might contain?</source>
        <translation>Möchten Sie die folgende Kategorie mit allen Objekten, die sie enthalten mag, wirklich entfernen?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the following categories and all the subcategories and items they might contain?</source>
        <translation>Möchten Sie die folgenden Kategorien mit allen Unterkategorien und Objekten, die sie enthalten mögen, wirklich entfernen?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the following subcategories and all the items they might contain?</source>
        <translation>Möchten Sie die folgenden Unterkategorien mit allen Objekten, die sie enthalten mögen, wirklich entfernen?</translation>
    </message>
    <message>
        <source>Could not locate &apos;%1&apos;, make sure the file that this item refers to has not been deleted or moved!</source>
        <translation>„%1“ wurde nicht gefunden. Bitte prüfen Sie, ob die Datei, auf die dieses Objekt verweist, gelöscht oder verschoben wurde!</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>1 match</source>
        <translation>1 Treffer</translation>
    </message>
    <message>
        <source>%1 matches</source>
        <translation>%1 Treffer</translation>
    </message>
    <message>
        <source>Showing Recently Opened Items!</source>
        <translation>Zuletzt geöffnete Objekte werden angezeigt!</translation>
    </message>
    <message>
        <source>Showing Recently Added Items!</source>
        <translation>Zuletzt hinzugefügte Objekte werden angezeigt!</translation>
    </message>
    <message>
        <source>Showing Most Popular Items!</source>
        <translation>Die meistgenutzten Objekte werden angezeigt!</translation>
    </message>
    <message>
        <source>Searching Names Only!</source>
        <translation>Es wird nur in Namen gesucht!</translation>
    </message>
    <message>
        <source>Searching Tags Only!</source>
        <translation>Es wird nur in Schlagwörtern gesucht!</translation>
    </message>
    <message>
        <source>Searching Descriptions Only!</source>
        <translation>Es wird nur in Beschreibungen gesucht!</translation>
    </message>
    <message>
        <source>Searching All Fields!</source>
        <translation>Es wird in allen Feldern gesucht!</translation>
    </message>
    <message>
        <source>No item is selected!</source>
        <translation>Kein Objekt ausgewählt!</translation>
    </message>
    <message>
        <source>Thumbnails for web items are generated in the background. This process may take a few seconds for each item so please be patient.</source>
        <translation>Vorschaubilder für Web-Objekte werden im Hintergrund erzeugt. Das kann für jedes Objekt einige Sekunden dauern, bitte haben Sie etwas Geduld.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this Cabinet and all the categories, subcategories and items it might contain?</source>
        <translation>Möchten Sie diesen Schrank mit allen Kategorien, Unterkategorien und Objekten, die er enthält, wirklich löschen?</translation>
    </message>
    <message>
        <source>Select Image</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpeg *.jpg *.png *.tif *.tiff *.ico)</source>
        <translation>Bilder (*.bmp *.gif *.jpeg *.jpg *.png *.tif *.tiff *.ico)</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Subcategory</source>
        <translation>Unterkategorie</translation>
    </message>
    <message>
        <source>(here)</source>
        <translation>(hier)</translation>
    </message>
    <message>
        <source>%1 Style</source>
        <translation>Stil %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; And Subcategories</source>
        <translation>„%1“ und Unterkategorien</translation>
    </message>
    <message>
        <source>&apos;%1&apos; Only</source>
        <translation>Nur „%1“</translation>
    </message>
    <message>
        <source>Add Items</source>
        <translation>Objekte hinzufügen</translation>
    </message>
    <message>
        <source>All Above</source>
        <translation>Alle oben genannten</translation>
    </message>
    <message>
        <source>All Items</source>
        <translation>Alle Objekte</translation>
    </message>
    <message>
        <source>All Items	%1</source>
        <translation>Alle Objekte	%1</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>Ascending Order</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Change Style</source>
        <translation>Stil ändern</translation>
    </message>
    <message>
        <source>Collapse &apos;%1&apos;</source>
        <translation>„%1“ zuklappen</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Alle zuklappen</translation>
    </message>
    <message>
        <source>Collapse All Categories</source>
        <translation>Alle Kategorien zuklappen</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Anpassen...</translation>
    </message>
    <message>
        <source>Delete Cabinet</source>
        <translation>Schrank löschen</translation>
    </message>
    <message>
        <source>Descending Order</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Schreibtisch</translation>
    </message>
    <message>
        <source>Desktop Items</source>
        <translation>Objekte auf dem Schreibtisch</translation>
    </message>
    <message>
        <source>Dock To Screen Edge</source>
        <translation>An Bildschirmrand andocken</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Expand &apos;%1&apos;</source>
        <translation>„%1“ aufklappen</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Alle aufklappen</translation>
    </message>
    <message>
        <source>Expand All Categories</source>
        <translation>Alle Kategorien aufklappen</translation>
    </message>
    <message>
        <source>From &apos;%1&apos; And Subcategories</source>
        <translation>Aus „%1“ und Unterkategorien</translation>
    </message>
    <message>
        <source>From &apos;%1&apos; Only</source>
        <translation>Nur aus „%1“</translation>
    </message>
    <message>
        <source>From Subcategories Only</source>
        <translation>Nur aus Unterkategorien</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Help &amp;&amp; Support</source>
        <translation>Hilfe &amp;&amp; Support</translation>
    </message>
    <message>
        <source>Hide All Names</source>
        <translation>Alle Namen ausblenden</translation>
    </message>
    <message>
        <source>Hide Cabinet	%1</source>
        <translation>Schrank ausblenden	%1</translation>
    </message>
    <message>
        <source>Hide Names</source>
        <translation>Namen ausblenden</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <source>In &apos;%1&apos; And Subcategories</source>
        <translation>In „%1“ und Unterkategorien</translation>
    </message>
    <message>
        <source>In &apos;%1&apos; Only</source>
        <translation>Nur in „%1“</translation>
    </message>
    <message>
        <source>Include Subcategories</source>
        <translation>Mit Unterkategorien</translation>
    </message>
    <message>
        <source>Move &apos;%1&apos; To</source>
        <translation>„%1“ verschieben nach</translation>
    </message>
    <message>
        <source>Move To</source>
        <translation>Verschieben nach</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>New Cabinet</source>
        <translation>Neuer Schrank</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>New Subcategory</source>
        <translation>Neue Unterkategorie</translation>
    </message>
    <message>
        <source>Open	%1</source>
        <translation>Öffnen	%1</translation>
    </message>
    <message>
        <source>Personalize</source>
        <translation>Personalisieren</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Refresh Thumbnail</source>
        <translation>Vorschaubild erneuern</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove	%1</source>
        <translation>Entfernen	%1</translation>
    </message>
    <message>
        <source>Remove &apos;%1&apos;</source>
        <translation>„%1“ entfernen</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Remove All Categories</source>
        <translation>Alle Kategorien entfernen</translation>
    </message>
    <message>
        <source>Remove All Items</source>
        <translation>Alle Objekte entfernen</translation>
    </message>
    <message>
        <source>Remove Items</source>
        <translation>Objekte entfernen</translation>
    </message>
    <message>
        <source>Rename	F2</source>
        <translation>Umbenennen	F2</translation>
    </message>
    <message>
        <source>Rename &apos;%1&apos;</source>
        <translation>„%1“ umbenennen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Select Items</source>
        <translation>Objekte auswählen</translation>
    </message>
    <message>
        <source>Selected Items</source>
        <translation>Ausgewählte Objekte</translation>
    </message>
    <message>
        <source>Selected Items	%1</source>
        <translation>Ausgewählte Objekte	%1</translation>
    </message>
    <message>
        <source>Set Custom Thumbnail...</source>
        <translation>Eigenes Vorschaubild festlegen...</translation>
    </message>
    <message>
        <source>Shortcut to Folder</source>
        <translation>Verknüpfung zu Ordner</translation>
    </message>
    <message>
        <source>Show All Names</source>
        <translation>Alle Namen einblenden</translation>
    </message>
    <message>
        <source>Show Full Screen</source>
        <translation>Vollbild anzeigen</translation>
    </message>
    <message>
        <source>Show Names</source>
        <translation>Namen einblenden</translation>
    </message>
    <message>
        <source>Show Normal</source>
        <translation>Normal anzeigen</translation>
    </message>
    <message>
        <source>Show in File Manager	%1</source>
        <translation>In Dateiverwaltung zeigen	%1</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Sort All Items</source>
        <translation>Alle Objekte sortieren</translation>
    </message>
    <message>
        <source>Sort Items</source>
        <translation>Objekte sortieren</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Subcategories Only</source>
        <translation>Nur Unterkategorien</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Stay On Top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Auto Hide</source>
        <translation>Automatisch ausblenden</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>Toggle Name</source>
        <translation>Name ein-/ausblenden</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation>Ctrl+K</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Ctrl+Up</source>
        <translation>Ctrl+Up</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Ctrl+Down</source>
        <translation>Ctrl+Down</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Top (Maximized)</source>
        <translation>Oben (ganzer Rand)</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Up</source>
        <translation>Ctrl+Shift+Up</translation>
    </message>
    <message>
        <source>Right (Maximized)</source>
        <translation>Rechts (ganzer Rand)</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Right</source>
        <translation>Ctrl+Shift+Right</translation>
    </message>
    <message>
        <source>Bottom (Maximized)</source>
        <translation>Unten (ganzer Rand)</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Down</source>
        <translation>Ctrl+Shift+Down</translation>
    </message>
    <message>
        <source>Left (Maximized)</source>
        <translation>Links (ganzer Rand)</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Left</source>
        <translation>Ctrl+Shift+Left</translation>
    </message>
    <message>
        <source>None (Floating)</source>
        <translation>Keiner (frei schwebend)</translation>
    </message>
    <message>
        <source>Shift+Esc</source>
        <translation>Shift+Esc</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Eigenschaften...</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Select All Items</source>
        <translation>Alle Objekte auswählen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Switch between or cycle through cabinets clockwise</source>
        <translation>Zwischen Schränken wechseln oder sie im Uhrzeigersinn durchlaufen</translation>
    </message>
    <message>
        <source>Alt+Tab</source>
        <translation>Alt+Tab</translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation>Ctrl+Tab</translation>
    </message>
    <message>
        <source>Switch between or cycle through cabinets counterclockwise</source>
        <translation>Zwischen Schränken wechseln oder sie gegen den Uhrzeigersinn durchlaufen</translation>
    </message>
    <message>
        <source>Alt+Shift+Tab</source>
        <translation>Alt+Shift+Tab</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Tab</source>
        <translation>Ctrl+Shift+Tab</translation>
    </message>
    <message>
        <source>Quick Start Guide</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Quick Start...</source>
        <translation>Schnellstart...</translation>
    </message>
    <message>
        <source>Ctrl+F1</source>
        <translation>Ctrl+F1</translation>
    </message>
    <message>
        <source>Clear Search Box</source>
        <translation>Suchfeld leeren</translation>
    </message>
    <message>
        <source>Repeat Last Search</source>
        <translation>Letzte Suche wiederholen</translation>
    </message>
    <message>
        <source>Alt+1</source>
        <translation>Alt+1</translation>
    </message>
    <message>
        <source>Show Recently Opened</source>
        <translation>Zuletzt geöffnete zeigen</translation>
    </message>
    <message>
        <source>Alt+2</source>
        <translation>Alt+2</translation>
    </message>
    <message>
        <source>Show Recently Added</source>
        <translation>Zuletzt hinzugefügte zeigen</translation>
    </message>
    <message>
        <source>Alt+3</source>
        <translation>Alt+3</translation>
    </message>
    <message>
        <source>Search Names Only</source>
        <translation>Nur in Namen suchen</translation>
    </message>
    <message>
        <source>Alt+4</source>
        <translation>Alt+4</translation>
    </message>
    <message>
        <source>Search Descriptions Only</source>
        <translation>Nur in Beschreibungen suchen</translation>
    </message>
    <message>
        <source>Alt+5</source>
        <translation>Alt+5</translation>
    </message>
    <message>
        <source>Search Tags Only</source>
        <translation>Nur in Schlagwörtern suchen</translation>
    </message>
    <message>
        <source>Alt+6</source>
        <translation>Alt+6</translation>
    </message>
    <message>
        <source>Search All</source>
        <translation>Überall suchen</translation>
    </message>
    <message>
        <source>Alt+7</source>
        <translation>Alt+7</translation>
    </message>
    <message>
        <source>Show Most Popular</source>
        <translation>Meistgenutzte zeigen</translation>
    </message>
    <message>
        <source>Alt+8</source>
        <translation>Alt+8</translation>
    </message>
    <message>
        <source>Alt+T</source>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Alt+M</source>
        <translation>Alt+M</translation>
    </message>
    <message>
        <source>Alt+B</source>
        <translation>Alt+B</translation>
    </message>
    <message>
        <source>Send Feedback...</source>
        <translation>Feedback senden...</translation>
    </message>
    <message>
        <source>Vorenda Home Page</source>
        <translation>Vorenda-Website</translation>
    </message>
    <message>
        <source>Browser Bookmarks</source>
        <translation>Browser-Lesezeichen</translation>
    </message>
    <message>
        <source>No browser bookmarks were found!</source>
        <translation>Es wurden keine Browser-Lesezeichen gefunden!</translation>
    </message>
    <message>
        <source>Only the first %1 bookmarks were imported. Left out: %2.</source>
        <translation>Nur die ersten %1 Lesezeichen wurden importiert. Ausgelassen: %2.</translation>
    </message>
    <message>
        <source>Only the first %1 links were pasted. Left out: %2.</source>
        <translation>Nur die ersten %1 Links wurden eingefügt. Ausgelassen: %2.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was not opened: only web addresses (http, https, ftp), mail addresses (mailto) and local files and folders are opened.</source>
        <translation>„%1“ wurde nicht geöffnet: Geöffnet werden nur Webadressen (http, https, ftp), E-Mail-Adressen (mailto) sowie lokale Dateien und Ordner.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was not started because it is not trusted: it is shown in the file manager instead. A program starts from an entry in an applications folder, or from one you made executable: to trust this one, make it executable (in its properties in the file manager, or with &quot;chmod +x&quot;) and open it again.</source>
        <translation>„%1“ wurde nicht gestartet, weil der Eintrag nicht vertrauenswürdig ist: Er wird stattdessen im Dateimanager angezeigt. Ein Programm startet aus einem Eintrag in einem Anwendungsordner oder aus einem, den Sie ausführbar gemacht haben: Um diesem Eintrag zu vertrauen, machen Sie ihn ausführbar (in seinen Eigenschaften im Dateimanager oder mit „chmod +x“) und öffnen Sie ihn erneut.</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Dienstprogramme</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Not saved: %1 — %2</source>
        <comment>the reason, then a passing message</comment>
        <translation>Nicht gespeichert: %1 — %2</translation>
    </message>
    <message>
        <source>a cabinet without a name</source>
        <translation>einen Schrank ohne Namen</translation>
    </message>
    <message>
        <source>the cabinet &quot;%1&quot;</source>
        <translation>den Schrank „%1“</translation>
    </message>
    <message>
        <source>The damaged file cannot be kept aside.</source>
        <translation>Die beschädigte Datei kann nicht beiseitegelegt werden.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was not opened because it leads to a program, which a link never starts: the program is shown in the file manager instead.</source>
        <translation>„%1“ wurde nicht geöffnet, weil es zu einem Programm führt, das ein Link nie startet: Das Programm wird stattdessen im Dateimanager angezeigt.</translation>
    </message>
    <message numerus="yes">
        <source>%n Categories</source>
        <translation>
            <numerusform>%n Kategorie</numerusform>
            <numerusform>%n Kategorien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Items</source>
        <translation>
            <numerusform>%n Objekt</numerusform>
            <numerusform>%n Objekte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n Categories</source>
        <translation>
            <numerusform>%1/%n Kategorie</numerusform>
            <numerusform>%1/%n Kategorien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n Items</source>
        <translation>
            <numerusform>%1/%n Objekt</numerusform>
            <numerusform>%1/%n Objekte</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>categories, items</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Nothing was pasted: the program that holds the clipboard does not answer.</source>
        <translation>Nichts wurde eingefügt: Das Programm, das die Zwischenablage hält, antwortet nicht.</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to remove the following %n items?</source>
        <translation>
            <numerusform>Möchten Sie das folgende Objekt wirklich entfernen?</numerusform>
            <numerusform>Möchten Sie die folgenden %n Objekte wirklich entfernen?</numerusform>
        </translation>
    </message>
    <message>
        <source>A cabinet without a name</source>
        <translation>Ein Schrank ohne Namen</translation>
    </message>
    <message>
        <source>The cabinet &quot;%1&quot;</source>
        <translation>Der Schrank „%1“</translation>
    </message>
    <message>
        <source>its categories nest deeper than %1 levels; the items of the deeper ones are in the category at level %1.</source>
        <translation>Seine Kategorien sind tiefer als %1 Ebenen verschachtelt; die Objekte der tieferen liegen in der Kategorie auf Ebene %1.</translation>
    </message>
    <message>
        <source>a category name longer than %1 characters is cut to that length.</source>
        <translation>Ein Kategoriename mit mehr als %1 Zeichen wird auf diese Länge gekürzt.</translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) to programs left out: a link brings an address, never a program to run.</source>
        <translation>
            <numerusform>%n Link zu einem Programm ausgelassen: Ein Link bringt eine Adresse, nie ein Programm zum Starten.</numerusform>
            <numerusform>%n Links zu Programmen ausgelassen: Ein Link bringt eine Adresse, nie ein Programm zum Starten.</numerusform>
        </translation>
    </message>
    <message>
        <source>texts of items longer than an item keeps are cut to that length.</source>
        <translation>Texte von Objekten, die länger sind, als ein Objekt sie aufnimmt, werden auf diese Länge gekürzt.</translation>
    </message>
    <message>
        <source>The data file of %1 was missing. Its items were read from the copy kept as %2, and the file is written anew.</source>
        <translation>Für %1 fehlte die Datendatei. Ihre Elemente wurden aus der als %2 aufbewahrten Kopie gelesen, und die Datei wird neu geschrieben.</translation>
    </message>
    <message>
        <source>The pattern %1 cannot be used: %2</source>
        <translation>Das Muster %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>The picture %1 cannot be used as a thumbnail: %2</source>
        <translation>Das Bild %1 kann nicht als Vorschaubild verwendet werden: %2</translation>
    </message>
    <message numerus="yes">
        <source>The copies kept of its damaged data file (%n, named with &quot;.damaged-&quot; in the Store Folder) are deleted too. They may hold items the cabinet could not read.</source>
        <translation>
            <numerusform>Die aufbewahrte Kopie seiner beschädigten Datendatei (%n, mit &quot;.damaged-&quot; im Namen, im Ablageordner) wird ebenfalls gelöscht. Sie kann Objekte enthalten, die der Schrank nicht lesen konnte.</numerusform>
            <numerusform>Die aufbewahrten Kopien seiner beschädigten Datendatei (%n, mit &quot;.damaged-&quot; im Namen, im Ablageordner) werden ebenfalls gelöscht. Sie können Objekte enthalten, die der Schrank nicht lesen konnte.</numerusform>
        </translation>
    </message>
    <message>
        <source>(before “%1”)</source>
        <translation>(vor „%1“)</translation>
    </message>
    <message>
        <source>(after “%1”)</source>
        <translation>(nach „%1“)</translation>
    </message>
    <message>
        <source>a cabinet without a name</source>
        <comment>a line of the list of files not saved</comment>
        <translation>ein Schrank ohne Namen</translation>
    </message>
    <message>
        <source>the cabinet &quot;%1&quot;</source>
        <comment>a line of the list of files not saved</comment>
        <translation>der Schrank „%1“</translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) that are not UTF-8 were read as Latin-1.</source>
        <translation>
            <numerusform>%n Zeichen, das kein UTF-8 ist, wurde als Latin-1 gelesen.</numerusform>
            <numerusform>%n Zeichen, die kein UTF-8 sind, wurden als Latin-1 gelesen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) that could not be read were replaced by &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n Zeichen, das nicht gelesen werden konnte, wurde durch „%1“ ersetzt.</numerusform>
            <numerusform>%n Zeichen, die nicht gelesen werden konnten, wurden durch „%1“ ersetzt.</numerusform>
        </translation>
    </message>
    <message>
        <source>it ends early, at line %1; whatever stood after that is lost.</source>
        <translation>sie endet zu früh, in Zeile %1; was danach stand, ist verloren.</translation>
    </message>
    <message>
        <source>it is damaged at line %1; every item before and after the damage is kept.</source>
        <translation>sie ist in Zeile %1 beschädigt; jedes Objekt vor und nach der beschädigten Stelle bleibt erhalten.</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) there could not be read whole.</source>
        <translation>
            <numerusform>%n Objekt an dieser Stelle konnte nicht vollständig gelesen werden.</numerusform>
            <numerusform>%n Objekte an dieser Stelle konnten nicht vollständig gelesen werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>The data file %1 of a cabinet held nothing, so the cabinet is empty.</source>
        <translation>Die Datendatei %1 eines Schranks enthielt nichts, daher ist der Schrank leer.</translation>
    </message>
    <message>
        <source>The data file of %1 could not be read. Its items were read from the copy kept as %2, and the file is written anew.</source>
        <translation>Die Datendatei von %1 konnte nicht gelesen werden. Ihre Elemente wurden aus der als %2 aufbewahrten Kopie gelesen, und die Datei wird neu geschrieben.</translation>
    </message>
    <message>
        <source>nothing in it could be read, and the cabinet is empty.</source>
        <translation>nichts darin konnte gelesen werden, und der Schrank ist leer.</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the TOP edge of screen %1!</source>
        <translation>Der Schrank ist jetzt am OBEREN Rand des Bildschirms %1 angedockt!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the RIGHT edge of screen %1!</source>
        <translation>Der Schrank ist jetzt am RECHTEN Rand des Bildschirms %1 angedockt!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the BOTTOM edge of screen %1!</source>
        <translation>Der Schrank ist jetzt am UNTEREN Rand des Bildschirms %1 angedockt!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the LEFT edge of screen %1!</source>
        <translation>Der Schrank ist jetzt am LINKEN Rand des Bildschirms %1 angedockt!</translation>
    </message>
    <message>
        <source>%1 was repaired as it was read: %2

When the cabinet is next saved, the file as it was is kept in the same folder, under its name followed by &quot;.damaged-&quot; and the date and time.</source>
        <comment>the cabinet, then what was changed</comment>
        <translation>%1 wurde beim Lesen repariert: %2

Beim nächsten Speichern des Schranks wird die Datei, wie sie war, im selben Ordner aufbewahrt, unter ihrem Namen gefolgt von „.damaged-“ sowie Datum und Uhrzeit.</translation>
    </message>
    <message>
        <source>%1 was repaired as it was read: %2

When the cabinet is next saved, the file as it was is kept beside it, named %3 followed by &quot;.damaged-&quot; and the date and time.</source>
        <comment>the cabinet, then what was changed, then the file&apos;s path</comment>
        <translation>%1 wurde beim Lesen repariert: %2

Beim nächsten Speichern des Schranks wird die Datei, wie sie war, daneben aufbewahrt, unter dem Namen %3 gefolgt von „.damaged-“ sowie Datum und Uhrzeit.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; could not be started: %2</source>
        <comment>the item&apos;s name, then why</comment>
        <translation>„%1“ konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>it is a link to a folder</source>
        <translation>es ist ein Verweis auf einen Ordner</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is a link to a named pipe (FIFO)</source>
        <translation>es ist ein Verweis auf eine benannte Pipe (FIFO)</translation>
    </message>
    <message>
        <source>it is a named pipe (FIFO)</source>
        <translation>es ist eine benannte Pipe (FIFO)</translation>
    </message>
    <message>
        <source>it is a link to a socket</source>
        <translation>es ist ein Verweis auf einen Socket</translation>
    </message>
    <message>
        <source>it is a socket</source>
        <translation>es ist ein Socket</translation>
    </message>
    <message>
        <source>it is a link to a device</source>
        <translation>es ist ein Verweis auf ein Gerät</translation>
    </message>
    <message>
        <source>it is a device</source>
        <translation>es ist ein Gerät</translation>
    </message>
    <message>
        <source>you have no permission to read it</source>
        <translation>Sie haben keine Berechtigung, sie zu lesen</translation>
    </message>
    <message>
        <source>it could not be found as it was read</source>
        <translation>sie war beim Lesen nicht mehr zu finden</translation>
    </message>
    <message>
        <source>it is no regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the system says &quot;%1&quot;</source>
        <translation>das System meldet „%1“</translation>
    </message>
    <message>
        <source>%1 could not be opened: its data file %2 cannot be read, because %3.

The cabinet is shown empty, and nothing is written over what stands there. Changes you make to the cabinet are not saved while it is there. To get the cabinet&apos;s items back, put its file back in that place and start the program again.</source>
        <comment>the cabinet, then the file&apos;s path, then why it cannot be read</comment>
        <translation>%1 konnte nicht geöffnet werden: Seine Datendatei %2 kann nicht gelesen werden, denn %3.

Der Schrank wird leer angezeigt, und was dort steht, wird nicht überschrieben. Änderungen am Schrank werden nicht gespeichert, solange es dort steht. Um die Elemente des Schranks zurückzubekommen, legen Sie seine Datei wieder an diese Stelle und starten Sie das Programm neu.</translation>
    </message>
    <message>
        <source>Its data file %1 could not be read, and nothing is written over it. Move it away, then try again.</source>
        <translation>Seine Datendatei %1 konnte nicht gelesen werden, und sie wird nicht überschrieben. Verschieben Sie sie an einen anderen Ort und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>it was saved as %1 and was read as such; it is written back as UTF-8.</source>
        <translation>sie wurde als %1 gespeichert und auch so gelesen; sie wird als UTF-8 zurückgeschrieben.</translation>
    </message>
    <message numerus="yes">
        <source>%n &quot;&amp;&quot; or &quot;&lt;&quot; that began no markup were read as the characters they are.</source>
        <translation>
            <numerusform>%n „&amp;“ oder „&lt;“, das kein Markup einleitete, wurde als das Zeichen gelesen, das es ist.</numerusform>
            <numerusform>%n „&amp;“ oder „&lt;“, die kein Markup einleiteten, wurden als die Zeichen gelesen, die sie sind.</numerusform>
        </translation>
    </message>
    <message>
        <source>something stood after the end of the cabinet&apos;s data; it was not read as part of the cabinet.</source>
        <translation>nach dem Ende der Daten des Schranks stand noch etwas; es wurde nicht als Teil des Schranks gelesen.</translation>
    </message>
    <message>
        <source>it is damaged at line %1; the items before and after the damage are kept.</source>
        <translation>sie ist in Zeile %1 beschädigt; die Objekte vor und nach der beschädigten Stelle bleiben erhalten.</translation>
    </message>
    <message>
        <source>No picture can be shown: %1</source>
        <translation>Kein Bild kann angezeigt werden: %1</translation>
    </message>
    <message>
        <source>The picture of %1 cannot be shown: %2</source>
        <translation>Das Bild von %1 kann nicht angezeigt werden: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; could not be opened: %2 is not there. It may have been deleted, moved or renamed, or lie on a drive that is not connected.</source>
        <comment>the item&apos;s name, then what it opens</comment>
        <translation>„%1“ konnte nicht geöffnet werden: %2 ist nicht vorhanden. Es wurde vielleicht gelöscht, verschoben oder umbenannt, oder es liegt auf einem Laufwerk, das nicht angeschlossen ist.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; could not be opened: it names nothing to open.</source>
        <comment>the item&apos;s name</comment>
        <translation>„%1“ konnte nicht geöffnet werden: Es nennt nichts, was sich öffnen ließe.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; could not be opened: %2 cannot be read, or is no program entry that can be started.</source>
        <comment>the item&apos;s name, then what it opens</comment>
        <translation>„%1“ konnte nicht geöffnet werden: %2 kann nicht gelesen werden oder ist kein Programmeintrag, der sich starten lässt.</translation>
    </message>
    <message>
        <source>it is a link to a file that is not there</source>
        <translation>es ist ein Verweis auf eine Datei, die es nicht gibt</translation>
    </message>
    <message numerus="yes">
        <source>%n &quot;]]&gt;&quot; in a text were read as the characters they are.</source>
        <translation>
            <numerusform>%n „]]&gt;“ in einem Text wurde als die Zeichen gelesen, die es sind.</numerusform>
            <numerusform>%n „]]&gt;“ in Texten wurden als die Zeichen gelesen, die sie sind.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) the cabinet cannot use were reset to ones it can: %1.</source>
        <translation>
            <numerusform>%n Wert, den der Schrank nicht verwenden kann, wurde auf einen brauchbaren zurückgesetzt: %1.</numerusform>
            <numerusform>%n Werte, die der Schrank nicht verwenden kann, wurden auf brauchbare zurückgesetzt: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <comment>the names of the first items</comment>
        <translation>
            <numerusform>%1 und %n weiteres</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>These stayed in a cabinet without a name: %1.</source>
        <translation>Diese blieben in einem Schrank ohne Namen: %1.</translation>
    </message>
    <message>
        <source>These stayed in the cabinet &quot;%1&quot;: %2.</source>
        <translation>Diese blieben im Schrank „%1“: %2.</translation>
    </message>
    <message>
        <source>The items were not moved: a cabinet without a name cannot be saved. %1</source>
        <translation>Die Objekte wurden nicht verschoben: Ein Schrank ohne Namen kann nicht gespeichert werden. %1</translation>
    </message>
    <message>
        <source>The items were not moved: the cabinet &quot;%1&quot; cannot be saved. %2</source>
        <translation>Die Objekte wurden nicht verschoben: Der Schrank „%1“ kann nicht gespeichert werden. %2</translation>
    </message>
    <message>
        <source>Its kiosk password could not be saved in the list of cabinets; the cabinet is saved after it.</source>
        <translation>Sein Kiosk-Passwort konnte nicht in der Liste der Schränke gespeichert werden; der Schrank wird danach gespeichert.</translation>
    </message>
</context>
<context>
    <name>WeblocParser</name>
    <message>
        <source>Bookmark</source>
        <translation>Lesezeichen</translation>
    </message>
</context>
<context>
    <name>WelcomeDialog</name>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Schreibtisch</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Dienstprogramme</translation>
    </message>
    <message numerus="yes">
        <source>%n items added</source>
        <translation>
            <numerusform>%n Objekt hinzugefügt</numerusform>
            <numerusform>%n Objekte hinzugefügt</numerusform>
        </translation>
    </message>
    <message>
        <source>You can fully personalize cabinets and change preferences by using the shortcut menus displayed when right-clicking on a cabinet, category or item.</source>
        <translation>Über die Kontextmenüs, die ein Rechtsklick auf einen Schrank, eine Kategorie oder ein Objekt öffnet, können Sie Schränke ganz nach Ihren Wünschen gestalten und die Einstellungen ändern.</translation>
    </message>
</context>
<context>
    <name>WelcomeDialogClass</name>
    <message>
        <source>Welcome to Vorenda</source>
        <translation>Willkommen bei Vorenda</translation>
    </message>
    <message>
        <source>Vorenda is ready to add some useful items so that you’ll always have them at hand! Click the &apos;Start&apos; button below to begin or &apos;Finish&apos; to close this wizard.</source>
        <translation>Vorenda kann jetzt einige nützliche Objekte für Sie hinzufügen, damit Sie sie immer griffbereit haben! Klicken Sie unten auf „Starten“, um zu beginnen, oder auf „Fertig stellen“, um diesen Assistenten zu schließen.</translation>
    </message>
    <message>
        <source>Desktop Items</source>
        <translation>Objekte auf dem Schreibtisch</translation>
    </message>
    <message>
        <source>Not added</source>
        <translation>Nicht hinzugefügt</translation>
    </message>
    <message>
        <source>Applications and Utilities</source>
        <translation>Anwendungen und Dienstprogramme</translation>
    </message>
    <message>
        <source>Later, you&apos;ll be able to modify or create new cabinets, add categories and items, remove existing ones or reorganize them the way you like.</source>
        <translation>Später können Sie Schränke ändern oder neue anlegen, Kategorien und Objekte hinzufügen, vorhandene entfernen oder alles so ordnen, wie Sie möchten.</translation>
    </message>
    <message>
        <source>Want to try another style while the items are added?</source>
        <translation>Möchten Sie einen anderen Stil ausprobieren, während die Objekte hinzugefügt werden?</translation>
    </message>
    <message>
        <source>You can fully personalize cabinets and change preferences by using the shortcut menus displayed when right-clicking on a cabinet, category, item or the status icon.</source>
        <translation>Über die Kontextmenüs, die ein Rechtsklick auf einen Schrank, eine Kategorie, ein Objekt oder das Statussymbol öffnet, können Sie Schränke ganz nach Ihren Wünschen gestalten und die Einstellungen ändern.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
    </message>
</context>
</TS>
