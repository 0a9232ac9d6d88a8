<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>CommandLine</name>
    <message>
        <source>foldwise: 標準出力に書き込めません
</source>
        <translation>foldwise: cannot write to standard output
</translation>
    </message>
    <message>
        <source>この説明を表示します。</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>版を表示します。</source>
        <translation>Shows the version.</translation>
    </message>
    <message>
        <source>書き出すファイル。形式は拡張子 .svg、.pdf、.dxf で決まります。</source>
        <translation>The file to write. Its extension, .svg, .pdf or .dxf, sets the format.</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>封筒種類：番号 1～%1 か名前（例：長形３号、長形3号）。自分で加えた封筒種類はその名前か番号で指定できます。</source>
        <translation>Envelope kind: a number from 1 to %1 or a name (e.g. 長形３号 or 長形3号). Kinds you added yourself are given by their name or number.</translation>
    </message>
    <message>
        <source>封筒</source>
        <translation>ENVELOPE</translation>
    </message>
    <message>
        <source>用紙 A3、B4、A4、B5：展開図の向きを決め、SVG と PDF のページをその大きさにします。省略すると向きは A4 と同じ、ページは展開図の大きさです。</source>
        <translation>Paper A3, B4, A4 or B5: sets which way the net lies and makes SVG and PDF pages that size. Without it the net lies as on A4 and the page is the size of the net.</translation>
    </message>
    <message>
        <source>用紙</source>
        <translation>PAPER</translation>
    </message>
    <message>
        <source>折り線：dashed（破線、印刷と同じ、既定）、score（実線、スジ入れ用）、none（なし）。</source>
        <translation>Fold lines: dashed (as printed, the default), score (solid, for scoring) or none.</translation>
    </message>
    <message>
        <source>折り線</source>
        <translation>FOLD</translation>
    </message>
    <message>
        <source>郵便番号枠を入れます。</source>
        <translation>Adds the postal-code frame.</translation>
    </message>
    <message>
        <source>印刷位置調整（mm、-%1～%1 の整数、右と下が正）を加えます。</source>
        <translation>Adds the print position correction (mm, whole numbers from -%1 to %1, right and down are positive).</translation>
    </message>
    <message>
        <source>展開図の大きさのページで、展開図のまわりに空ける余白（mm、0～%1、小数も可、既定 %2）。</source>
        <translation>On a page the size of the net, the margin around the net (mm, 0 to %1, decimals allowed, default %2).</translation>
    </message>
    <message>
        <source>使い方：foldwise --export ファイル --kind 封筒 [オプション]

封筒の展開図を原寸で SVG、PDF、DXF のファイルに書き出します。ウィンドウは開きません。
引数なしで起動するといつものウィンドウが開きます。

オプション：
</source>
        <translation>Usage: foldwise --export FILE --kind ENVELOPE [OPTIONS]

Writes the net of an envelope, full size, to an SVG, PDF or DXF file.
No window opens. Started without arguments, Foldwise opens its usual window.

Options:
</translation>
    </message>
    <message>
        <source>封筒種類「%1」が見つかりません。設定ファイル %2 を読めないため、自分で加えた封筒種類は使えません。</source>
        <translation>Envelope kind &quot;%1&quot; not found. The settings file %2 cannot be read, so the kinds you added yourself cannot be used.</translation>
    </message>
    <message>
        <source>封筒種類「%1」はありません。番号 1～%2 か名前（例：長形３号）で指定して下さい。</source>
        <translation>There is no envelope kind &quot;%1&quot;. Give a number from 1 to %2 or a name (e.g. 長形３号).</translation>
    </message>
    <message>
        <source>%1 番「%2」</source>
        <translation>No. %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>封筒種類「%1」は %2 のどれか決められません。名前をそのとおりに書くか、番号で指定して下さい。</source>
        <translation>Envelope kind &quot;%1&quot; could be any of %2. Write the name exactly or give its number.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>用紙「%1」はありません。A3、B4、A4、B5 のどれかを指定して下さい。</source>
        <translation>There is no paper &quot;%1&quot;. Give one of A3, B4, A4 or B5.</translation>
    </message>
    <message>
        <source>折り線「%1」は指定できません。dashed（破線）、score（実線）、none（なし）のどれかを指定して下さい。</source>
        <translation>Fold lines &quot;%1&quot; are not possible. Give one of dashed, score (solid) or none.</translation>
    </message>
    <message>
        <source>印刷位置調整「%1」は指定できません。-%2～%2（mm）の整数を 2 つ、--offset 3,-2 のように指定して下さい。</source>
        <translation>Print position correction &quot;%1&quot; is not possible. Give two whole numbers from -%2 to %2 (mm), as in --offset 3,-2.</translation>
    </message>
    <message>
        <source>--margin は展開図の大きさのページの余白です。--paper と一緒には指定できません。</source>
        <translation>--margin is the margin of a page the size of the net. It cannot be given together with --paper.</translation>
    </message>
    <message>
        <source>余白「%1」は指定できません。0～%2（mm）の数を、--margin 2.5 のように指定して下さい。</source>
        <translation>Margin &quot;%1&quot; is not possible. Give a number from 0 to %2 (mm), as in --margin 2.5.</translation>
    </message>
    <message>
        <source>不明なオプションです: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>--%1 には値を付けられません。</source>
        <translation>--%1 takes no value.</translation>
    </message>
    <message>
        <source>--%1 の後に%2を指定して下さい。</source>
        <translation>Give %2 after --%1.</translation>
    </message>
    <message>
        <source>引数が正しくありません。</source>
        <translation>The arguments are not correct.</translation>
    </message>
    <message>
        <source>余分な引数があります: %1</source>
        <translation>Extra argument: %1</translation>
    </message>
    <message>
        <source>--%1 は一度だけ指定して下さい。</source>
        <translation>Give --%1 only once.</translation>
    </message>
    <message>
        <source>--export で書き出すファイルを指定して下さい。</source>
        <translation>Give the file to write with --export.</translation>
    </message>
    <message>
        <source>--kind で封筒種類を指定して下さい。</source>
        <translation>Give the envelope kind with --kind.</translation>
    </message>
    <message>
        <source>foldwise: %1
使い方は foldwise --help で表示されます。
</source>
        <translation>foldwise: %1
foldwise --help shows how to use it.
</translation>
    </message>
    <message>
        <source>foldwise: メモリが足りないため書き出せません。
</source>
        <translation>foldwise: not enough memory to write the file.
</translation>
    </message>
    <message>
        <source>宛名リスト（CSV か vCard）：一行ごとに宛名入りの展開図を書き出します。PDF は一つのファイルに一通一ページ、SVG と DXF は一通ずつ番号付きのファイル（例：list-0001.svg）です。読めない行は行番号を示して飛ばします。</source>
        <translation>Address list (CSV or vCard): writes one addressed net per row. A PDF holds one page per envelope; SVG and DXF give one numbered file per envelope (e.g. list-0001.svg). Rows that cannot be read are skipped and named by their line number.</translation>
    </message>
    <message>
        <source>差出人（宛名リストと同じ形式のファイルの最初の行）を裏に入れます。</source>
        <translation>Puts the sender (the first row of a file in the address list&apos;s form) on the back.</translation>
    </message>
    <message>
        <source>宛名を縦書きにします。</source>
        <translation>Writes the address vertically.</translation>
    </message>
    <message>
        <source>宛名を横書きにします。どちらも指定しなければ洋形は横書き、ほかは縦書きです。</source>
        <translation>Writes the address horizontally. Without either, Western-style (洋形) kinds are written horizontally, the others vertically.</translation>
    </message>
    <message>
        <source>--%1 は --addresses と一緒に指定して下さい。</source>
        <translation>Give --%1 together with --addresses.</translation>
    </message>
    <message>
        <source>--vertical と --horizontal はどちらか一つだけ指定して下さい。</source>
        <translation>Give only one of --vertical and --horizontal.</translation>
    </message>
</context>
<context>
    <name>EnvelopeKinds</name>
    <message>
        <source>長形１号</source>
        <translation>Long No. 1 (長形１号)</translation>
    </message>
    <message>
        <source>B4版横3つ折り A4版縦2つ折り</source>
        <translation>B4 landscape folded in three, A4 portrait folded in two</translation>
    </message>
    <message>
        <source>長形２号</source>
        <translation>Long No. 2 (長形２号)</translation>
    </message>
    <message>
        <source>B5版横2つ折り A4版縦3つ折り</source>
        <translation>B5 landscape folded in two, A4 portrait folded in three</translation>
    </message>
    <message>
        <source>長形３号</source>
        <translation>Long No. 3 (長形３号)</translation>
    </message>
    <message>
        <source>A4版縦3つ折り DM</source>
        <translation>A4 portrait folded in three, direct mail</translation>
    </message>
    <message>
        <source>長形４号</source>
        <translation>Long No. 4 (長形４号)</translation>
    </message>
    <message>
        <source>B5版横4つ折り</source>
        <translation>B5 landscape folded in four</translation>
    </message>
    <message>
        <source>角形４号</source>
        <translation>Square No. 4 (角形４号)</translation>
    </message>
    <message>
        <source>B5版 新株割当通知</source>
        <translation>B5, share allotment notices</translation>
    </message>
    <message>
        <source>角形５号</source>
        <translation>Square No. 5 (角形５号)</translation>
    </message>
    <message>
        <source>A5版 書籍 雑誌</source>
        <translation>A5, books, magazines</translation>
    </message>
    <message>
        <source>角形６号</source>
        <translation>Square No. 6 (角形６号)</translation>
    </message>
    <message>
        <source>A5版</source>
        <translation>A5</translation>
    </message>
    <message>
        <source>角形７号</source>
        <translation>Square No. 7 (角形７号)</translation>
    </message>
    <message>
        <source>B6版 B4版横・縦4つ折り</source>
        <translation>B6, B4 folded in four</translation>
    </message>
    <message>
        <source>角形８号</source>
        <translation>Square No. 8 (角形８号)</translation>
    </message>
    <message>
        <source>洋形１号</source>
        <translation>Western No. 1 (洋形１号)</translation>
    </message>
    <message>
        <source>カード</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>洋形２号</source>
        <translation>Western No. 2 (洋形２号)</translation>
    </message>
    <message>
        <source>はがき A4版縦4つ折り</source>
        <translation>Postcards, A4 portrait folded in four</translation>
    </message>
    <message>
        <source>洋形３号</source>
        <translation>Western No. 3 (洋形３号)</translation>
    </message>
    <message>
        <source>B5版横・縦4つ折り</source>
        <translation>B5 folded in four</translation>
    </message>
    <message>
        <source>洋形４号</source>
        <translation>Western No. 4 (洋形４号)</translation>
    </message>
    <message>
        <source>A4版縦3つ折り</source>
        <translation>A4 portrait folded in three</translation>
    </message>
    <message>
        <source>洋形６号</source>
        <translation>Western No. 6 (洋形６号)</translation>
    </message>
    <message>
        <source>B5版横3つ折り</source>
        <translation>B5 landscape folded in three</translation>
    </message>
    <message>
        <source>洋形７号</source>
        <translation>Western No. 7 (洋形７号)</translation>
    </message>
    <message>
        <source>A5版横3つ折り</source>
        <translation>A5 landscape folded in three</translation>
    </message>
    <message>
        <source>角形０号</source>
        <translation>Square No. 0 (角形０号)</translation>
    </message>
    <message>
        <source>角形１号</source>
        <translation>Square No. 1 (角形１号)</translation>
    </message>
    <message>
        <source>角形２号</source>
        <translation>Square No. 2 (角形２号)</translation>
    </message>
    <message>
        <source>角形３号</source>
        <translation>Square No. 3 (角形３号)</translation>
    </message>
    <message>
        <source>角形２０号</source>
        <translation>Square No. 20 (角形２０号)</translation>
    </message>
    <message>
        <source>長形３０号</source>
        <translation>Long No. 30 (長形３０号)</translation>
    </message>
    <message>
        <source>長形４０号</source>
        <translation>Long No. 40 (長形４０号)</translation>
    </message>
    <message>
        <source>洋長３号</source>
        <translation>Western Long No. 3 (洋長３号)</translation>
    </message>
    <message>
        <source>給料袋&#x3000;DM</source>
        <translation>Pay envelopes, direct mail</translation>
    </message>
</context>
<context>
    <name>EnvelopeList</name>
    <message>
        <source>%1 %2&#x3000;(%3mm×%4mm)</source>
        <translation>%1 %2 (%3 × %4 mm)</translation>
    </message>
</context>
<context>
    <name>ExportFile</name>
    <message>
        <source>ファイル「%1」に書き出せません。
%2</source>
        <translation>Cannot write the file &quot;%1&quot;.
%2</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>ディスクに空きがないため %1 に書き込めません</source>
        <translation>Cannot write %1: the disk is full</translation>
    </message>
    <message>
        <source>%1 のリンク先をたどれないため書き込めません</source>
        <translation>Cannot write %1: its link leads nowhere</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write %1</translation>
    </message>
    <message>
        <source>%1 は設定ファイルではないため %2 として残し、新しい設定ファイルを作りました</source>
        <translation>%1 is not a settings file: it was kept as %2 and a new settings file was made</translation>
    </message>
    <message>
        <source>%1 は設定ファイルではなく、%2 として残すこともできないため書き込めません</source>
        <translation>Cannot write %1: it is not a settings file and cannot be kept as %2 either</translation>
    </message>
</context>
<context>
    <name>ListExport</name>
    <message>
        <source>行が長すぎます（1 MB まで）</source>
        <translation>the row is too long (1 MB at most)</translation>
    </message>
    <message>
        <source>列が多すぎます（%1 列まで）</source>
        <translation>too many columns (%1 at most)</translation>
    </message>
    <message>
        <source>引用符 &quot; が閉じられないままファイルが終わっています</source>
        <translation>the file ends inside a quote (&quot;)</translation>
    </message>
    <message>
        <source>閉じる引用符 &quot; の後に文字があります</source>
        <translation>text after a closing quote (&quot;)</translation>
    </message>
    <message>
        <source>文字として読めないバイトがあります（文字コードが違うのかもしれません）</source>
        <translation>bytes that are no text (the encoding may be another one)</translation>
    </message>
    <message>
        <source>制御文字（NUL など）が入っています</source>
        <translation>a control character (NUL or the like)</translation>
    </message>
    <message>
        <source>vCard が END:VCARD で終わっていません</source>
        <translation>a vCard without its END:VCARD</translation>
    </message>
    <message>
        <source>宛名に使う欄がすべて空です</source>
        <translation>every cell used for the address is empty</translation>
    </message>
    <message>
        <source>宛名リスト %1 が見つかりません。</source>
        <translation>Cannot find the address list %1.</translation>
    </message>
    <message>
        <source>宛名リスト %1 は普通のファイルではないため読めません。</source>
        <translation>Cannot read the address list %1: it is not a regular file.</translation>
    </message>
    <message>
        <source>宛名リスト %1 を開けません。</source>
        <translation>Cannot open the address list %1.</translation>
    </message>
    <message>
        <source>宛名リスト %1 を終わりまで読めません。</source>
        <translation>Cannot read the address list %1 to its end.</translation>
    </message>
    <message>
        <source>差出人のファイル %1 に読める行がありません。</source>
        <translation>The sender file %1 has no row that can be read.</translation>
    </message>
    <message>
        <source>%1 の %2 行目を飛ばしました：%3</source>
        <translation>%1, line %2 skipped: %3</translation>
    </message>
    <message>
        <source>%1 の %2 行目：入りきらない行は省きました。</source>
        <translation>%1, line %2: the lines that did not fit were left out.</translation>
    </message>
    <message>
        <source>%1 通を書き出し、読めない %2 行を飛ばしました。</source>
        <translation>Envelopes written: %1. Unreadable rows skipped: %2.</translation>
    </message>
    <message>
        <source>宛名リスト %1 に書き出せる宛名がありません。</source>
        <translation>The address list %1 has no address to export.</translation>
    </message>
    <message>
        <source>ファイル %1 に書き出せません。%2</source>
        <translation>Cannot write to the file %1. %2</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>ディスクに空きがないため %1 に書き込めません</source>
        <translation>Cannot write %1: the disk is full</translation>
    </message>
    <message>
        <source>フォルダに書き込む権限がないため %1 に書き込めません</source>
        <translation>Cannot write %1: no permission to write in its folder</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムのため %1 に書き込めません</source>
        <translation>Cannot write %1: the file system is read-only</translation>
    </message>
    <message>
        <source>フォルダが見つからないため %1 に書き込めません</source>
        <translation>Cannot write %1: the folder does not exist</translation>
    </message>
    <message>
        <source>読み出す側が閉じたため %1 に書き込めません</source>
        <translation>Cannot write %1: the reading side was closed</translation>
    </message>
    <message>
        <source>名前が長すぎるため %1 に書き込めません</source>
        <translation>Cannot write %1: the name is too long</translation>
    </message>
    <message>
        <source>入出力エラーのため %1 に書き込めません</source>
        <translation>Cannot write %1: input/output error</translation>
    </message>
    <message>
        <source>ファイルが大きすぎるため %1 に書き込めません</source>
        <translation>Cannot write %1: the file is too large</translation>
    </message>
    <message>
        <source>%1 は読み取り専用のため書き込めません</source>
        <translation>Cannot write %1: it is read-only</translation>
    </message>
    <message>
        <source>%1 のリンク先をたどれないため書き込めません</source>
        <translation>Cannot write %1: its link leads nowhere</translation>
    </message>
    <message>
        <source>%1 はフォルダのため書き込めません</source>
        <translation>Cannot write %1: it is a folder</translation>
    </message>
    <message>
        <source>%1 は普通のファイルではないため書き込めません</source>
        <translation>Cannot write %1: it is not a regular file</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write %1</translation>
    </message>
</context>
<context>
    <name>PdfExport</name>
    <message>
        <source>PDF のページは一辺 5080mm までです。この展開図は大きすぎます。</source>
        <translation>A PDF page can be at most 5080 mm on each side. This net is too large.</translation>
    </message>
</context>
<context>
    <name>Printer</name>
    <message>
        <source>A3（%1）</source>
        <translation>A3 (%1)</translation>
    </message>
    <message>
        <source>B4（JIS、%1）</source>
        <translation>B4 (JIS, %1)</translation>
    </message>
    <message>
        <source>B5（JIS、%1）</source>
        <translation>B5 (JIS, %1)</translation>
    </message>
    <message>
        <source>A4（%1）</source>
        <translation>A4 (%1)</translation>
    </message>
</context>
<context>
    <name>PrinterRenderer</name>
    <message>
        <source>プリンタの解像度 (%1 dpi) が低すぎるため、印刷できません。</source>
        <translation>Cannot print: the printer&apos;s resolution (%1 dpi) is too low.</translation>
    </message>
</context>
<context>
    <name>QtPrinter</name>
    <message>
        <source>プリンタがインストールされていません。<byte value="xd"/>
「プリンタの設定」で「PDFファイルに保存」を選ぶと、PDFファイルに印刷できます。</source>
        <translation>No printer is installed.<byte value="xd"/>
Choose &quot;Save as PDF file&quot; in Printer Setup to print to a PDF file.</translation>
    </message>
    <message>
        <source>印刷できません。ファイル「%1」に書き込めません。</source>
        <translation>Cannot print. Cannot write the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>印刷できません。%1</source>
        <translation>Cannot print. %1</translation>
    </message>
    <message>
        <source>プリンタ「%1」が見つかりません。</source>
        <translation>Printer &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>このプリンタでは用紙の向きを縦に設定できません。</source>
        <translation>This printer cannot print in portrait orientation.</translation>
    </message>
    <message>
        <source>このプリンタでは用紙の向きを横に設定できません。</source>
        <translation>This printer cannot print in landscape orientation.</translation>
    </message>
    <message>
        <source>前の印刷文書がまだ終わっていないため、印刷を開始できません。</source>
        <translation>Cannot start printing: the previous print document has not finished.</translation>
    </message>
    <message>
        <source>プリンタ「%1」で印刷できません。</source>
        <translation>Cannot print on printer &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
</context>
<context>
    <name>SheetRenderer</name>
    <message>
        <source>原点の印</source>
        <translation>Origin mark</translation>
    </message>
    <message>
        <source>Foldwise 印刷テスト</source>
        <translation>Foldwise test page</translation>
    </message>
    <message>
        <source>プリンタ：%1</source>
        <translation>Printer: %1</translation>
    </message>
    <message>
        <source>解像度：%1 dpi&#x3000;用紙：%2</source>
        <translation>Resolution: %1 dpi   Paper: %2</translation>
    </message>
    <message>
        <source>印刷位置調整：水平 %1 mm&#x3000;垂直 %2 mm</source>
        <translation>Print position: across %1 mm   down %2 mm</translation>
    </message>
    <message>
        <source>1. 正方形の横と縦の辺を定規で測って下さい。</source>
        <translation>1. Measure the square&apos;s sides across and down with a ruler.</translation>
    </message>
    <message>
        <source>&#x3000; 100 mm でなければ、測った長さを「印刷テスト」に入力して下さい。</source>
        <translation>    If they are not 100 mm, enter the lengths you measured in Test Page.</translation>
    </message>
</context>
<context>
    <name>SheetWords</name>
    <message>
        <source>左：%1</source>
        <translation>Left: %1</translation>
    </message>
    <message>
        <source>右：%1</source>
        <translation>Right: %1</translation>
    </message>
    <message>
        <source>上：%1</source>
        <translation>Above: %1</translation>
    </message>
    <message>
        <source>下：%1</source>
        <translation>Below: %1</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation>   </translation>
    </message>
    <message>
        <source>と</source>
        <translation> and </translation>
    </message>
    <message>
        <source>線がつながるように、となりの用紙と突き合わせて貼って下さい。</source>
        <translation>Butt the sheet against its neighbours so that the lines meet, and tape them together.</translation>
    </message>
    <message>
        <source>色の部分にのりを付け、十字を合わせて%1を重ねて下さい。</source>
        <translation>Put glue on the coloured area and lay sheet %1 on it with the crosses matching.</translation>
    </message>
    <message>
        <source>灰色の切り取り線で切り、十字を合わせて%1に重ねて貼って下さい。</source>
        <translation>Cut along the grey trim line and glue this sheet onto sheet %1 with the crosses matching.</translation>
    </message>
    <message>
        <source>灰色の切り取り線で切って%1に重ね、色の部分には%2を重ねて下さい。</source>
        <translation>Cut along the grey trim line and lay this sheet on sheet %1; lay sheet %2 on the coloured area.</translation>
    </message>
    <message>
        <source>倍率補正：横 %1 mm&#x3000;縦 %2 mm</source>
        <translation>Scale correction: across %1 mm   down %2 mm</translation>
    </message>
    <message>
        <source>&#x3000;（設定ファイルの横 %1 mm は90.0～110.0 mmの範囲外のため使っていません）</source>
        <translation>   (across %1 mm in the settings file is outside 90.0 to 110.0 mm and not used)</translation>
    </message>
    <message>
        <source>&#x3000;（設定ファイルの縦 %1 mm は90.0～110.0 mmの範囲外のため使っていません）</source>
        <translation>   (down %1 mm in the settings file is outside 90.0 to 110.0 mm and not used)</translation>
    </message>
    <message>
        <source>2. 原点の印（目盛りの0の角）から用紙の左端と上端までを測って下さい。</source>
        <translation>2. Measure from the origin mark (the rulers&apos; 0 corner) to the paper&apos;s left and top edges.</translation>
    </message>
    <message>
        <source>&#x3000; 予定は左端から %1 mm、上端から %2 mm です。</source>
        <translation>    It should be %1 mm from the left edge and %2 mm from the top edge.</translation>
    </message>
    <message>
        <source>&#x3000; 長ければ差の分だけ「印刷位置調整」の値を減らし、短ければ増やして下さい。</source>
        <translation>    If farther, lower the values in Print Position by the difference; if nearer, raise them.</translation>
    </message>
</context>
<context>
    <name>StrToInt</name>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; is not a whole number</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>バージョン情報</source>
        <translation>About Foldwise</translation>
    </message>
    <message>
        <source>設定ファイル：</source>
        <translation>Settings file:</translation>
    </message>
</context>
<context>
    <name>TAddressForm</name>
    <message>
        <source>郵便番号</source>
        <translation>Postal code</translation>
    </message>
    <message>
        <source>住所1</source>
        <translation>Address 1</translation>
    </message>
    <message>
        <source>住所2</source>
        <translation>Address 2</translation>
    </message>
    <message>
        <source>会社名</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>部署</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>氏名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>差出人の郵便番号</source>
        <translation>Sender&apos;s postal code</translation>
    </message>
    <message>
        <source>差出人の住所1</source>
        <translation>Sender&apos;s address 1</translation>
    </message>
    <message>
        <source>差出人の住所2</source>
        <translation>Sender&apos;s address 2</translation>
    </message>
    <message>
        <source>差出人の氏名</source>
        <translation>Sender&apos;s name</translation>
    </message>
    <message>
        <source>宛名</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>宛先</source>
        <translation>Recipient</translation>
    </message>
    <message>
        <source>敬称</source>
        <translation>Honorific</translation>
    </message>
    <message>
        <source>差出人</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>宛名を印刷する</source>
        <translation>Print the address</translation>
    </message>
    <message>
        <source>書き方</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>封筒の種類に合わせる</source>
        <translation>By envelope kind</translation>
    </message>
    <message>
        <source>縦書き</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>横書き</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>書体</source>
        <translation>Typeface</translation>
    </message>
    <message>
        <source>明朝</source>
        <translation>Mincho (serif)</translation>
    </message>
    <message>
        <source>ゴシック</source>
        <translation>Gothic (sans-serif)</translation>
    </message>
    <message>
        <source>縦書きの数字を漢数字にする</source>
        <translation>Kanji numerals in vertical lines</translation>
    </message>
    <message>
        <source>%1が%2に収まりません。文字を減らすか、大きい封筒を選んで下さい。</source>
        <translation>%1 does not fit in %2. Shorten the text or choose a larger envelope.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>TAddressListForm</name>
    <message>
        <source>郵便番号</source>
        <translation>Postal code</translation>
    </message>
    <message>
        <source>住所1</source>
        <translation>Address 1</translation>
    </message>
    <message>
        <source>住所2</source>
        <translation>Address 2</translation>
    </message>
    <message>
        <source>会社名</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>部署</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>氏名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>敬称</source>
        <translation>Honorific</translation>
    </message>
    <message>
        <source>%1通をPDFファイル「%2」に保存しました。</source>
        <translation>Envelopes saved to the PDF file &quot;%2&quot;: %1.</translation>
    </message>
    <message>
        <source>%1通をプリンタ「%2」に送りました。</source>
        <translation>Envelopes sent to printer &quot;%2&quot;: %1.</translation>
    </message>
    <message>
        <source>中止しました。%1通のうち %2通をPDFファイル「%3」に保存しました。</source>
        <translation>Stopped. Envelopes saved to the PDF file &quot;%3&quot;: %2 of %1.</translation>
    </message>
    <message>
        <source>中止しました。%1通のうち %2通をプリンタ「%3」に送りました。</source>
        <translation>Stopped. Envelopes sent to printer &quot;%3&quot;: %2 of %1.</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>宛名リスト</source>
        <translation>Address List</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>（開いていません）</source>
        <translation>(none open)</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>文字コード(&amp;E)</source>
        <translation>&amp;Encoding</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>文字コード</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>列の割り当て</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>%1の列</source>
        <translation>Column for %1</translation>
    </message>
    <message>
        <source>宛名の一覧</source>
        <translation>Addresses</translation>
    </message>
    <message>
        <source>すべて選択</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>すべて外す</source>
        <translation>Select None</translation>
    </message>
    <message>
        <source>読めなかった行</source>
        <translation>Rows not read</translation>
    </message>
    <message>
        <source>プリンタの設定</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>印刷(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>PDFに保存(&amp;S)...</source>
        <translation>&amp;Save as PDF...</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>宛名リスト (*.csv *.txt *.vcf *.vcard)</source>
        <translation>Address lists (*.csv *.txt *.vcf *.vcard)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>宛名リストを開く</source>
        <translation>Open Address List</translation>
    </message>
    <message>
        <source>宛名リスト「%1」は読めるファイルではありません。</source>
        <translation>The address list &quot;%1&quot; is not a file that can be read.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>%1行目：%2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>ファイルを終わりまで読めませんでした。</source>
        <translation>The file could not be read to its end.</translation>
    </message>
    <message>
        <source>読めなかった行はありません。</source>
        <translation>Every row was read.</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1列目</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>%1件中 %2件を選択しています</source>
        <translation>%2 of %1 selected</translation>
    </message>
    <message>
        <source>印刷する宛名にチェックを付けて下さい。</source>
        <translation>Tick the addresses to print.</translation>
    </message>
    <message>
        <source>宛名リストのファイルには印刷できません。「プリンタの設定」で別のファイルを選んで下さい。</source>
        <translation>Cannot print into the address list&apos;s own file. Choose another file in &quot;Printer Setup&quot;.</translation>
    </message>
    <message>
        <source>印刷しています...</source>
        <translation>Printing...</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>宛名リストの印刷</source>
        <translation>Printing the Address List</translation>
    </message>
    <message>
        <source>印刷しています... (%1 / %2 通)</source>
        <translation>Printing... (%1 of %2 envelopes)</translation>
    </message>
    <message>
        <source>PDFに保存</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDF ファイル (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>宛名リストのファイルには書き出せません。別の名前を選んで下さい。</source>
        <translation>Cannot write into the address list&apos;s own file. Choose another name.</translation>
    </message>
    <message>
        <source>読めなかった行（%1行、印刷しません）：</source>
        <translation>Rows not read (%1, not printed):</translation>
    </message>
    <message>
        <source>ほかにも読めない行が%1行あります。</source>
        <translation>%1 more rows could not be read.</translation>
    </message>
    <message>
        <source>%1件を超える分は読んでいません。リストを分けて開いて下さい。</source>
        <translation>Rows after the first %1 were not read. Split the list and open each part.</translation>
    </message>
</context>
<context>
    <name>TEnvInputForm</name>
    <message>
        <source>封筒種類の追加</source>
        <translation>Add Envelope Kind</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>大きさ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>幅（短い辺）</source>
        <translation>Width (short side)</translation>
    </message>
    <message>
        <source>高さ（長い辺）</source>
        <translation>Height (long side)</translation>
    </message>
    <message>
        <source>よく使う大きさ</source>
        <translation>Common sizes</translation>
    </message>
    <message>
        <source>封筒種類の修正</source>
        <translation>Edit Envelope Kind</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>幅には短い辺を入れます。幅と高さを入れ替えました。</source>
        <translation>The width is the shorter side. Width and height were swapped.</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>TExportForm</name>
    <message>
        <source>エクスポート</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>%1&#x3000;(%2mm×%3mm)、用紙 %4</source>
        <translation>%1 (%2 × %3 mm), paper %4</translation>
    </message>
    <message>
        <source>折り目線</source>
        <translation>Fold lines</translation>
    </message>
    <message>
        <source>破線 (印刷と同じ)</source>
        <translation>Dashed (as printed)</translation>
    </message>
    <message>
        <source>実線 (スジ入れ用)</source>
        <translation>Solid (for scoring)</translation>
    </message>
    <message>
        <source>郵便番号枠を入れる。</source>
        <translation>Include the postal-code frame.</translation>
    </message>
    <message>
        <source>印刷位置調整 (横 %1mm、縦 %2mm) を反映する。</source>
        <translation>Apply the print position (across %1 mm, down %2 mm).</translation>
    </message>
    <message>
        <source>ページの大きさ (SVG・PDF)</source>
        <translation>Page size (SVG, PDF)</translation>
    </message>
    <message>
        <source>展開図の大きさ</source>
        <translation>Size of the net</translation>
    </message>
    <message>
        <source>用紙の大きさ (%1)</source>
        <translation>Size of the paper (%1)</translation>
    </message>
    <message>
        <source>余白(&amp;M):</source>
        <translation>&amp;Margin:</translation>
    </message>
    <message>
        <source>保存(&amp;S)...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>SVG ファイル (*.svg)</source>
        <translation>SVG files (*.svg)</translation>
    </message>
    <message>
        <source>PDF ファイル (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>DXF ファイル (*.dxf)</source>
        <translation>DXF files (*.dxf)</translation>
    </message>
    <message>
        <source>ファイル「%1」に書き出しました。</source>
        <translation>Exported to the file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>THelpForm</name>
    <message>
        <source>Foldwise ヘルプ</source>
        <translation>Foldwise Help</translation>
    </message>
    <message>
        <source>説明書</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>目次(&amp;T)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>ブラウザで開く(&amp;B)</source>
        <translation>Open in &amp;Browser</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TJobWatch</name>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>プリンタ「%1」で印刷が止まっています%2。プリンタを確かめて下さい。</source>
        <translation>Printing has stopped on printer “%1”%2. Please check the printer.</translation>
    </message>
    <message>
        <source>プリンタ「%1」が印刷を取り消しました%2。何も印刷されていません。</source>
        <translation>Printer “%1” cancelled the job%2. Nothing has been printed.</translation>
    </message>
</context>
<context>
    <name>TMainform</name>
    <message>
        <source>宛名</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>宛名(&amp;A)...</source>
        <translation>&amp;Address...</translation>
    </message>
    <message>
        <source>封筒に印刷する宛名と差出人を入力します。</source>
        <translation>Enters the address and the sender printed on the envelope.</translation>
    </message>
    <message>
        <source>用紙サイズ</source>
        <translation>Paper size</translation>
    </message>
    <message>
        <source>A3</source>
        <translation>A3</translation>
    </message>
    <message>
        <source>B4</source>
        <translation>B4 (JIS)</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>B5</source>
        <translation>B5 (JIS)</translation>
    </message>
    <message>
        <source>封筒種類</source>
        <translation>Envelope kind</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>分割印刷</source>
        <translation>Print on Several Sheets</translation>
    </message>
    <message>
        <source>印刷枚数入力</source>
        <translation>Number of Copies</translation>
    </message>
    <message>
        <source>プリンタの設定</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>分割印刷(&amp;M)...</source>
        <translation>Print on Several &amp;Sheets...</translation>
    </message>
    <message>
        <source>プリンタの設定(&amp;S)...</source>
        <translation>Printer Se&amp;tup...</translation>
    </message>
    <message>
        <source>エクスポート(&amp;E)...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>印刷位置調整(&amp;C)...</source>
        <translation>Print &amp;Position...</translation>
    </message>
    <message>
        <source>封筒種類(&amp;E)...</source>
        <translation>&amp;Envelope Kinds...</translation>
    </message>
    <message>
        <source>オプション(&amp;O)...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>印刷テスト(&amp;T)...</source>
        <translation>&amp;Test Page...</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About Foldwise...</translation>
    </message>
    <message>
        <source>封筒を複数の用紙に分けて印刷します。</source>
        <translation>Prints the envelope over several sheets.</translation>
    </message>
    <message>
        <source>印刷枚数：%1枚</source>
        <translation>Copies: %1</translation>
    </message>
    <message>
        <source>印刷枚数</source>
        <translation>Number of Copies</translation>
    </message>
    <message>
        <source>印刷枚数を入力して下さい。</source>
        <translation>Enter the number of copies.</translation>
    </message>
    <message>
        <source>印刷枚数は整数で入力して下さい！</source>
        <translation>Enter the number of copies as a whole number.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>印刷枚数は1枚以上で入力して下さい！</source>
        <translation>Enter at least 1 copy.</translation>
    </message>
    <message>
        <source>foldwise.chmファイルが見つかりません！</source>
        <translation>The file foldwise.chm was not found.</translation>
    </message>
    <message>
        <source>Foldwiseを終了します。</source>
        <translation>Exits Foldwise.</translation>
    </message>
    <message>
        <source>封筒を印刷します。</source>
        <translation>Prints the envelope.</translation>
    </message>
    <message>
        <source>印刷枚数を入力します。</source>
        <translation>Sets the number of copies.</translation>
    </message>
    <message>
        <source>プリンタ設定画面を開きます。</source>
        <translation>Opens Printer Setup.</translation>
    </message>
    <message>
        <source>ヘルプを表示します。</source>
        <translation>Shows the help.</translation>
    </message>
    <message>
        <source>宛名リスト(&amp;L)...</source>
        <translation>Address &amp;List...</translation>
    </message>
    <message>
        <source>宛名リスト</source>
        <translation>Address List</translation>
    </message>
    <message>
        <source>宛名リストから、一行につき一通の封筒を印刷します。</source>
        <translation>Prints one envelope per row of an address list.</translation>
    </message>
</context>
<context>
    <name>TOpForm</name>
    <message>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>郵便番号枠</source>
        <translation>Postal-code frame</translation>
    </message>
    <message>
        <source>封筒に郵便番号枠を印刷する。</source>
        <translation>Print the postal-code frame.</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>折り目線</source>
        <translation>Fold lines</translation>
    </message>
    <message>
        <source>折り目用波線を印刷する。</source>
        <translation>Print dashed fold lines.</translation>
    </message>
    <message>
        <source>表示言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語 (Japanese)</translation>
    </message>
    <message>
        <source>次に起動したときから変わります。</source>
        <translation>Takes effect at the next start.</translation>
    </message>
    <message>
        <source>郵便番号枠の色</source>
        <translation>Postal-code frame colour</translation>
    </message>
    <message>
        <source>折り目線の色</source>
        <translation>Fold line colour</translation>
    </message>
    <message>
        <source>印刷する線の太さ</source>
        <translation>Width of printed lines</translation>
    </message>
    <message>
        <source>プリンタの最も細い線</source>
        <translation>Printer&apos;s finest line</translation>
    </message>
</context>
<context>
    <name>TPrnSetForm</name>
    <message>
        <source>プリンタの設定</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>%1（既定のプリンタ）</source>
        <translation>%1 (default printer)</translation>
    </message>
    <message>
        <source>PDFファイルに保存</source>
        <translation>Save as PDF file</translation>
    </message>
    <message>
        <source>参照(&amp;B)...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>%1、縦&#x3000;（用紙はメインウィンドウで選びます）</source>
        <translation>%1, portrait   (the paper is chosen in the main window)</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>プリンタ(&amp;N)：</source>
        <translation>Pri&amp;nter:</translation>
    </message>
    <message>
        <source>ファイル名(&amp;F)：</source>
        <translation>&amp;File name:</translation>
    </message>
    <message>
        <source>用紙：</source>
        <translation>Paper:</translation>
    </message>
    <message>
        <source>解像度(&amp;R)：</source>
        <translation>&amp;Resolution:</translation>
    </message>
    <message>
        <source>印刷する代わりに、PDFファイルを作ります。</source>
        <translation>Makes a PDF file instead of printing.</translation>
    </message>
    <message>
        <source>場所：%1</source>
        <translation>Location: %1</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation>   </translation>
    </message>
    <message>
        <source>PDFファイル (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>PDFファイルの名前を入力して下さい！</source>
        <translation>Enter a name for the PDF file.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>フォルダ「%1」が見つかりません！</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>フチなしで印刷する(&amp;L)</source>
        <translation>Print border&amp;less</translation>
    </message>
</context>
<context>
    <name>TSetEnvForm</name>
    <message>
        <source>封筒種類</source>
        <translation>Envelope Kinds</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>寸法</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>修正</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>封筒種類の一覧</source>
        <translation>List of envelope kinds</translation>
    </message>
    <message>
        <source>登録できる封筒種類は100件までです！</source>
        <translation>At most 100 envelope kinds can be added.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>「%1」を削除しますか？</source>
        <translation>Delete &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>Tbunkatsuform</name>
    <message>
        <source>分割印刷</source>
        <translation>Print on Several Sheets</translation>
    </message>
    <message>
        <source>重ね幅</source>
        <translation>Overlap</translation>
    </message>
    <message>
        <source>mm（0～30）</source>
        <translation>mm (0 to 30)</translation>
    </message>
    <message>
        <source>印刷部数</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>部</source>
        <translation>copies</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>プリンタの設定</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>分け方のプレビュー</source>
        <translation>Preview of the sheets</translation>
    </message>
    <message>
        <source>封筒：%1（%2mm×%3mm）</source>
        <translation>Envelope: %1 (%2 × %3 mm)</translation>
    </message>
    <message>
        <source>封筒：なし</source>
        <translation>Envelope: none</translation>
    </message>
    <message>
        <source>用紙：%1</source>
        <translation>Paper: %1</translation>
    </message>
    <message>
        <source>必要な用紙：%1枚（%2）</source>
        <translation>Sheets needed: %1 (%2)</translation>
    </message>
    <message>
        <source>縦向き</source>
        <translation>portrait</translation>
    </message>
    <message>
        <source>横向き</source>
        <translation>landscape</translation>
    </message>
    <message>
        <source>必要な用紙：－</source>
        <translation>Sheets needed: –</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>Thoseiform</name>
    <message>
        <source>印刷位置調整</source>
        <translation>Print Position</translation>
    </message>
    <message>
        <source>水平方向&#x3000;（右が＋）</source>
        <translation>Across   (right is +)</translation>
    </message>
    <message>
        <source>垂直方向&#x3000;（下が +）</source>
        <translation>Down   (down is +)</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>水平方向補正値は整数で入力して下さい！</source>
        <translation>Enter the correction across as a whole number.</translation>
    </message>
    <message>
        <source>垂直方向補正値は整数で入力して下さい！</source>
        <translation>Enter the correction down as a whole number.</translation>
    </message>
    <message>
        <source>水平方向補正値は-20～+20mmの範囲で入力して下さい！</source>
        <translation>Enter a correction across from -20 to +20 mm.</translation>
    </message>
    <message>
        <source>垂直方向補正値は-20～+20mmの範囲で入力して下さい！</source>
        <translation>Enter a correction down from -20 to +20 mm.</translation>
    </message>
</context>
<context>
    <name>Tpriansform</name>
    <message>
        <source>「ファイル」→「分割印刷」なら、この用紙何枚かに分けて原寸で印刷できます。</source>
        <translation>File → Print on Several Sheets prints it full size over several sheets of this paper.</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>印刷枚数</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>枚</source>
        <translation>copies</translation>
    </message>
    <message>
        <source>プリンタの設定</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>印刷枚数を増やす・減らす</source>
        <translation>More or fewer copies</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>プリンタがありません。「プリンタの設定」で「PDFファイルに保存」を選べます。</source>
        <translation>No printer. Printer Setup offers &quot;Save as PDF file&quot;.</translation>
    </message>
    <message>
        <source>この用紙では正しく印刷できない可能性があります。<byte value="xd"/>
%1<byte value="xd"/>
印刷を続行しますか？</source>
        <translation>The envelope may not print correctly on this paper.<byte value="xd"/>
%1<byte value="xd"/>
Print anyway?</translation>
    </message>
    <message>
        <source>印刷しています...</source>
        <translation>Printing...</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>印刷しています... (%1 / %2 枚)</source>
        <translation>Printing... (%1 of %2)</translation>
    </message>
    <message>
        <source>プリンタ「%1」は用紙 %2に対応していません。<byte value="xd"/>
別の大きさの用紙に印刷されるおそれがあります。<byte value="xd"/>
印刷を続行しますか？</source>
        <translation>Printer &quot;%1&quot; does not list the paper %2.<byte value="xd"/>
It may print on paper of another size.<byte value="xd"/>
Print anyway?</translation>
    </message>
    <message>
        <source>左</source>
        <translation>left</translation>
    </message>
    <message>
        <source>上</source>
        <translation>top</translation>
    </message>
    <message>
        <source>右</source>
        <translation>right</translation>
    </message>
    <message>
        <source>下</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>封筒の展開図がプリンタの印刷できる範囲からはみ出します（%1）。<byte value="xd"/>
はみ出した部分は印刷されません。<byte value="xd"/>
%2<byte value="xd"/>
印刷を続行しますか？</source>
        <translation>The envelope&apos;s net overhangs the area the printer can print (%1).<byte value="xd"/>
What overhangs is not printed.<byte value="xd"/>
%2<byte value="xd"/>
Print anyway?</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>PDFファイル「%1」に %2 部を保存しました。</source>
        <translation>Saved %2 copies to the PDF file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>プリンタ「%1」に %2 部を送りました。</source>
        <translation>Sent %2 copies to printer &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>プリンタ「%1」は用紙 %2に対応していません。<byte value="xd"/>
このまま送ると、プリンタの既定の用紙（%3）に印刷され、展開図がずれたり欠けたりします。<byte value="xd"/>
印刷を続行しますか？</source>
        <translation>Printer “%1” does not support %2 paper.<byte value="xd"/>
Sent anyway, it is printed on the printer&apos;s default paper (%3), and the net may be shifted or cut off.<byte value="xd"/>
Continue printing?</translation>
    </message>
    <message>
        <source>プリンタ「%1」は用紙 %2に対応していません。</source>
        <translation>Printer “%1” does not support %2 paper.</translation>
    </message>
    <message>
        <source>プリンタ「%1」では展開図が印刷できる範囲から%2に %3 mm はみ出します。%4</source>
        <translation>On printer “%1” the net runs %3 mm past the printable area at the %2. %4</translation>
    </message>
    <message>
        <source>・</source>
        <translation> and </translation>
    </message>
    <message>
        <source>「プリンタの設定」でフチなし印刷を選ぶか、分割印刷を使って下さい。</source>
        <translation>Choose borderless printing in Printer Setup, or use Print on Several Sheets.</translation>
    </message>
    <message>
        <source>分割印刷を使って下さい。</source>
        <translation>Use Print on Several Sheets.</translation>
    </message>
</context>
<context>
    <name>Ttestpageform</name>
    <message>
        <source>印刷テスト</source>
        <translation>Test Page</translation>
    </message>
    <message>
        <source>テストページを印刷</source>
        <translation>Print Test Page</translation>
    </message>
    <message>
        <source>プリンタの設定</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>テストページの 100 mm の線を測った長さ</source>
        <translation>Measured length of the test page&apos;s 100 mm lines</translation>
    </message>
    <message>
        <source>横</source>
        <translation>Across</translation>
    </message>
    <message>
        <source>縦</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>横に測った長さ (mm)</source>
        <translation>Length measured across (mm)</translation>
    </message>
    <message>
        <source>縦に測った長さ (mm)</source>
        <translation>Length measured down (mm)</translation>
    </message>
    <message>
        <source>プリンタ：%1</source>
        <translation>Printer: %1</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>解像度：%1 dpi&#x3000;用紙：%2</source>
        <translation>Resolution: %1 dpi   Paper: %2</translation>
    </message>
    <message>
        <source>用紙：%1</source>
        <translation>Paper: %1</translation>
    </message>
    <message>
        <source>今の補正：横 %1 mm&#x3000;縦 %2 mm</source>
        <translation>Correction now: across %1 mm   down %2 mm</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>Warnings</name>
    <message>
        <source>名称を入力して下さい！</source>
        <translation>Enter a name.</translation>
    </message>
    <message>
        <source>名称に使えない文字が含まれています！</source>
        <translation>The name holds a character that cannot be used.</translation>
    </message>
    <message>
        <source>名称は60バイト（全角30文字）以内で入力して下さい！</source>
        <translation>Enter a name of at most 60 bytes (30 full-width characters).</translation>
    </message>
    <message>
        <source>その名称は既に使われています！</source>
        <translation>That name is already used.</translation>
    </message>
    <message>
        <source>名称を数字だけにすることはできません！</source>
        <translation>A name cannot be digits alone.</translation>
    </message>
    <message>
        <source>その名称は数字の全角と半角が違うだけで既に使われています！</source>
        <translation>That name is already used, differing only in full-width or half-width digits.</translation>
    </message>
    <message>
        <source>登録できる封筒種類は100件までです！</source>
        <translation>At most 100 envelope kinds can be added.</translation>
    </message>
    <message>
        <source>幅は整数で入力して下さい！</source>
        <translation>Enter the width as a whole number.</translation>
    </message>
    <message>
        <source>高さは整数で入力して下さい！</source>
        <translation>Enter the height as a whole number.</translation>
    </message>
    <message>
        <source>幅は40～1000mmの範囲で入力して下さい！</source>
        <translation>Enter a width from 40 to 1000 mm.</translation>
    </message>
    <message>
        <source>高さは40～1000mmの範囲で入力して下さい！</source>
        <translation>Enter a height from 40 to 1000 mm.</translation>
    </message>
    <message>
        <source>コメントに使えない文字が含まれています！</source>
        <translation>The comment holds a character that cannot be used.</translation>
    </message>
    <message>
        <source>コメントは60バイト（全角30文字）以内で入力して下さい！</source>
        <translation>Enter a comment of at most 60 bytes (30 full-width characters).</translation>
    </message>
    <message>
        <source>ファイルの種類が分かりません。名前の終わりを .svg、.pdf、.dxf のどれかにして下さい。</source>
        <translation>Unknown file type. End the name with .svg, .pdf or .dxf.</translation>
    </message>
    <message>
        <source>封筒種類を選択して下さい！</source>
        <translation>Choose an envelope kind.</translation>
    </message>
    <message>
        <source>重ね幅は整数で入力して下さい！</source>
        <translation>Enter the overlap as a whole number.</translation>
    </message>
    <message>
        <source>重ね幅は0～30mmの範囲で入力して下さい！</source>
        <translation>Enter an overlap from 0 to 30 mm.</translation>
    </message>
    <message>
        <source>この用紙とプリンタでは分割印刷できません。</source>
        <translation>Cannot print on several sheets with this paper and printer.</translation>
    </message>
    <message>
        <source>印刷枚数は整数で入力して下さい！</source>
        <translation>Enter the number of copies as a whole number.</translation>
    </message>
    <message>
        <source>印刷枚数は1枚以上で入力して下さい！</source>
        <translation>Enter at least 1 copy.</translation>
    </message>
    <message>
        <source>横方向の測定値は数値で入力して下さい！</source>
        <translation>Enter the length measured across as a number.</translation>
    </message>
    <message>
        <source>縦方向の測定値は数値で入力して下さい！</source>
        <translation>Enter the length measured down as a number.</translation>
    </message>
    <message>
        <source>横方向の測定値は90.0～110.0mmの範囲で入力して下さい！</source>
        <translation>Enter a length measured across from 90.0 to 110.0 mm.</translation>
    </message>
    <message>
        <source>縦方向の測定値は90.0～110.0mmの範囲で入力して下さい！</source>
        <translation>Enter a length measured down from 90.0 to 110.0 mm.</translation>
    </message>
    <message>
        <source>今の補正と合わせると、横方向の補正が90.0～110.0mmの範囲を超えます！</source>
        <translation>Together with the correction now in force, the correction across would leave 90.0 to 110.0 mm.</translation>
    </message>
    <message>
        <source>今の補正と合わせると、縦方向の補正が90.0～110.0mmの範囲を超えます！</source>
        <translation>Together with the correction now in force, the correction down would leave 90.0 to 110.0 mm.</translation>
    </message>
</context>
</TS>
