# The cash memo (A4): the seller's requisites, the buyer (local setting 98), seven columns
# (a cartridge or an apparatus a line), totals and words, the signature frame with the
# document barcode, then the next visit dates.
Page rptCashMemo Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbHeader(0) Left=20 Top=20 Width=555 Height=18 Caption="Товарный чек № 352 от 13 июня 2011 г." FontSize=12 FontBold=True Alignment=2
Label lbHeader(1) Left=20 Top=46 Width=120 Height=12 Caption="Продавец:" FontBold=True
Label lbHeader(2) Left=140 Top=46 Width=435 Height=12 Caption="Продавец" FontBold=True
Label lbHeader(3) Left=20 Top=58 Width=120 Height=12 Caption="Адрес:"
Label lbHeader(4) Left=140 Top=58 Width=435 Height=12 Caption="Исполнитель:"
Label lbHeader(5) Left=20 Top=70 Width=120 Height=12 Caption="Телефон:"
Label lbHeader(6) Left=140 Top=70 Width=435 Height=12 Caption="Исполнитель:"
Label lbHeader(7) Left=20 Top=82 Width=120 Height=12 Caption="Электронная почта:"
Label lbHeader(9) Left=140 Top=82 Width=435 Height=12 Caption="Исполнитель:"
Label lbHeader(10) Left=20 Top=94 Width=120 Height=12 Caption="Адрес сайта сети Интернет:"
Label lbHeader(11) Left=140 Top=94 Width=435 Height=12 Caption="Исполнитель:"
Label lbHeader(12) Left=20 Top=106 Width=120 Height=12 Caption="ИНН:"
Label lbHeader(13) Left=140 Top=106 Width=435 Height=12 Caption="Исполнитель:"
Label lbHeader(8) Left=20 Top=118 Width=120 Height=12 Caption="КПП:"
Label lbHeader(14) Left=140 Top=118 Width=435 Height=12 Caption="Исполнитель:"
Label lbHeader(15) Left=20 Top=130 Width=120 Height=12 Caption="ОРГН(ИП):"
Label lbHeader(16) Left=140 Top=130 Width=435 Height=12 Caption="Исполнитель:"
Label lbHeader(17) Left=20 Top=142 Width=120 Height=12 Caption="Свидетельство:"
Label lbHeader(18) Left=140 Top=142 Width=435 Height=12 Caption="Исполнитель:"
Label lbHeader(19) Left=20 Top=154 Width=120 Height=12 Caption="Выдано:"
Label lbHeader(20) Left=140 Top=154 Width=435 Height=12 Caption="Исполнитель:"
Label lbHeader(21) Left=20 Top=166 Width=120 Height=12 Caption="Покупатель:" FontBold=True
Label lbHeader(22) Left=140 Top=166 Width=435 Height=12 Caption="Частное лицо" FontBold=True
TextBox txHeader Left=20 Top=46 Width=300 Height=40 Text="Реквизиты организации" Visible=False
Line lnHeader X1=20 Y1=182 X2=575 Y2=182
Frame fmHeader Left=20 Top=190 Width=555 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=25 Height=24 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=24.3 Top=0 Width=215 Height=24 Caption="Наименование работ, услуг" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=238.6 Top=0 Width=80 Height=24 Caption="Инв. номер" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(23) Left=317.9 Top=0 Width=40 Height=24 Caption="Ед.изм." BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(24) Left=357.2 Top=0 Width=45 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=401.5 Top=0 Width=70 Height=24 Caption="Цена" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=470.8 Top=0 Width=80 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=213.3 Width=25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=44.3 Top=213.3 Width=215 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData3(0) Left=258.6 Top=213.3 Width=80 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=337.9 Top=213.3 Width=40 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData5(0) Left=377.2 Top=213.3 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=421.5 Top=213.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData7(0) Left=490.8 Top=213.3 Width=80 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame frSign Left=20 Top=273 Width=555 Height=56 Visible=False
  Label lRep(0) Left=0 Top=6 Width=400 Height=14 Caption="Предприниматель ___________________________________" FontSize=10
  Label lRep(5) Left=0 Top=22 Width=200 Height=12 Caption=""
  Label lRep(8) Left=210 Top=22 Width=200 Height=12 Caption=""
  Shape shBC(0) Left=380 Top=2 Width=1 Height=1 Visible=False
End
Frame fmFooter Left=20 Top=795 Width=555 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
